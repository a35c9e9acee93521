<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>SendReport</name>
    <message>
        <source>Сообщить о проблеме</source>
        <translation>Сообщить о проблеме</translation>
    </message>
    <message>
        <source>Пожалуйста, опишите проблему</source>
        <translation>Пожалуйста, опишите проблему</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>E-mail для связи</source>
        <translation>E-mail для связи</translation>
    </message>
    <message>
        <source>Неверный e-mail</source>
        <translation>Неверный e-mail</translation>
    </message>
    <message>
        <source>Перезапустить приложение #PRODUCT#</source>
        <translation>Перезапустить приложение #PRODUCT#</translation>
    </message>
    <message>
        <source>Подготовка логов ...</source>
        <translation>Подготовка логов ...</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Отправить</source>
        <translation>Отправить</translation>
    </message>
</context>
<context>
    <name>ks::watchdog::gui::SendReport</name>
    <message>
        <source>Обязательное поле</source>
        <translation>Обязательное поле</translation>
    </message>
    <message numerus="yes">
        <source>Обязательное поле (минимум %n символов)</source>
        <translation>
            <numerusform>Обязательное поле (минимум %n символ)</numerusform>
            <numerusform>Обязательное поле (минимум %n символа)</numerusform>
            <numerusform>Обязательное поле (минимум %n символов)</numerusform>
        </translation>
    </message>
    <message>
        <source>Ваше имя</source>
        <translation>Ваше имя</translation>
    </message>
    <message numerus="yes">
        <source>Вы уже отправили отчет об ошибке. Следующий отчет Вы сможете отправить через %n минут.</source>
        <translation>
            <numerusform>Вы уже отправили отчет об ошибке. Следующий отчет Вы сможете отправить через %n минуту.</numerusform>
            <numerusform>Вы уже отправили отчет об ошибке. Следующий отчет Вы сможете отправить через %n минуты.</numerusform>
            <numerusform>Вы уже отправили отчет об ошибке. Следующий отчет Вы сможете отправить через %n минут.</numerusform>
        </translation>
    </message>
    <message>
        <source>Пожалуйста, опишите проблему</source>
        <translation>Пожалуйста, опишите проблему</translation>
    </message>
    <message>
        <source>Спасибо, Ваш отчет отправлен</source>
        <translation>Спасибо, Ваш отчет отправлен</translation>
    </message>
    <message>
        <source>В ближайшее время Вам напишет инженер Технической поддержки на почту %1. Номер вашей заявки %2.</source>
        <translation>В ближайшее время Вам напишет инженер Технической поддержки на почту %1. Номер вашей заявки %2.</translation>
    </message>
</context>
</TS>
