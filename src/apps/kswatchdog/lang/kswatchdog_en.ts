<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>SendReport</name>
    <message>
        <source>Сообщить о проблеме</source>
        <translation>Report a problem</translation>
    </message>
    <message>
        <source>Пожалуйста, опишите проблему</source>
        <translation>Please describe the problem</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>E-mail для связи</source>
        <translation>E-mail for communication</translation>
    </message>
    <message>
        <source>Неверный e-mail</source>
        <translation>Invalid e-mail</translation>
    </message>
    <message>
        <source>Перезапустить приложение #PRODUCT#</source>
        <translation>Restart #PRODUCT#</translation>
    </message>
    <message>
        <source>Подготовка логов ...</source>
        <translation>Preparing logs ...</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Отправить</source>
        <translation>Send</translation>
    </message>
</context>
<context>
    <name>ks::watchdog::gui::SendReport</name>
    <message>
        <source>Обязательное поле</source>
        <translation>Required field</translation>
    </message>
    <message numerus="yes">
        <source>Обязательное поле (минимум %n символов)</source>
        <translation>
            <numerusform>Required field (minimum %n character)</numerusform>
            <numerusform>Required field (minimum %n characters)</numerusform>
        </translation>
    </message>
    <message>
        <source>Ваше имя</source>
        <translation>Your name</translation>
    </message>
    <message numerus="yes">
        <source>Вы уже отправили отчет об ошибке. Следующий отчет Вы сможете отправить через %n минут.</source>
        <translation>
            <numerusform>You have already submitted a bug report. You can send the next report in %n minute.</numerusform>
            <numerusform>You have already submitted a bug report. You can send the next report in %n minutes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Пожалуйста, опишите проблему</source>
        <translation>Please describe the problem</translation>
    </message>
    <message>
        <source>Спасибо, Ваш отчет отправлен</source>
        <translation>Thank you, your report has been sent</translation>
    </message>
    <message>
        <source>В ближайшее время Вам напишет инженер Технической поддержки на почту %1. Номер вашей заявки %2.</source>
        <translation>A Technical Support engineer will reply to you shortly at %1. Your ticket number is %2.</translation>
    </message>
</context>
</TS>
