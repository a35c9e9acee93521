<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>ChatInfo</name>
    <message numerus="yes">
        <source>%n подписчиков</source>
        <translation>
            <numerusform>%n подписчик</numerusform>
            <numerusform>%n подписчика</numerusform>
            <numerusform>%n подписчиков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n участников</source>
        <translation>
            <numerusform>%n участник</numerusform>
            <numerusform>%n участника</numerusform>
            <numerusform>%n участников</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n администраторов</source>
        <translation>
            <numerusform>%n администратор</numerusform>
            <numerusform>%n администратора</numerusform>
            <numerusform>%n администраторов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CreateChat</name>
    <message numerus="yes">
        <source>%n участников</source>
        <translation>
            <numerusform>%n участник</numerusform>
            <numerusform>%n участника</numerusform>
            <numerusform>%n участников</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CreateMailingList</name>
    <message numerus="yes">
        <source>%n неправильных номеров</source>
        <translation>
            <numerusform>%n неправильный номер</numerusform>
            <numerusform>%n неправильных номера</numerusform>
            <numerusform>%n неправильных номеров</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CsvParserStatus</name>
    <message numerus="yes">
        <source>Добавлено %n адресатов</source>
        <translation>
            <numerusform>Добавлен %n адресат</numerusform>
            <numerusform>Добавлено %n адресата</numerusform>
            <numerusform>Добавлено %n адресатов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MailingLists</name>
    <message numerus="yes">
        <source>%n адресатов</source>
        <translation>
            <numerusform>%n адресат</numerusform>
            <numerusform>%n адресата</numerusform>
            <numerusform>%n адресатов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MemberListPopup</name>
    <message numerus="yes">
        <source>Прочитали %n из </source>
        <translation>
            <numerusform>Прочитал %n из </numerusform>
            <numerusform>Прочитали %n из </numerusform>
            <numerusform>Прочитали %n из </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Models::ConversationListModel</name>
    <message numerus="yes">
        <source>%n подписчиков</source>
        <translation>
            <numerusform>%n подписчик</numerusform>
            <numerusform>%n подписчика</numerusform>
            <numerusform>%n подписчиков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n участников</source>
        <translation>
            <numerusform>%n участник</numerusform>
            <numerusform>%n участника</numerusform>
            <numerusform>%n участников</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PhoneView</name>
    <message numerus="yes">
        <source>%n адресатов</source>
        <translation>
            <numerusform>%n адресат</numerusform>
            <numerusform>%n адресата</numerusform>
            <numerusform>%n адресатов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>%n дней </source>
        <translation>
            <numerusform>%n день </numerusform>
            <numerusform>%n дня </numerusform>
            <numerusform>%n дней </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ч </source>
        <translation>
            <numerusform>%n ч </numerusform>
            <numerusform>%n ч </numerusform>
            <numerusform>%n ч </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n мин </source>
        <translation>
            <numerusform>%n мин </numerusform>
            <numerusform>%n мин </numerusform>
            <numerusform>%n мин </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n сек</source>
        <translation>
            <numerusform>%n сек</numerusform>
            <numerusform>%n сек</numerusform>
            <numerusform>%n сек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n сообщений</source>
        <translation>
            <numerusform>%n сообщение</numerusform>
            <numerusform>%n сообщения</numerusform>
            <numerusform>%n сообщений</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n участников</source>
        <translation>
            <numerusform>%n участник</numerusform>
            <numerusform>%n участника</numerusform>
            <numerusform>%n участников</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RoomCard</name>
    <message numerus="yes">
        <source>Комната на %n человек</source>
        <translation>
            <numerusform>Комната на %n человека</numerusform>
            <numerusform>Комната на %n человека</numerusform>
            <numerusform>Комната на %n человек</numerusform>
        </translation>
    </message>
</context>
</TS>
