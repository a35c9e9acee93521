<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>FramelessWindowHeaderWidget</name>
    <message>
        <source>Свернуть</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>Развернуть</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>Свернуть в окно</source>
        <translation>Свернуть в окно</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>больше не спрашивать</source>
        <translation>больше не спрашивать</translation>
    </message>
</context>
<context>
    <name>LabelExtraContextMenu</name>
    <message>
        <source>Копировать</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Копировать всё</source>
        <translation>Копировать всё</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Выделить всё</translation>
    </message>
</context>
<context>
    <name>TextEditExtraContextMenu</name>
    <message>
        <source>Копировать всё</source>
        <translation>Копировать всё</translation>
    </message>
</context>
<context>
    <name>CalendarPopup</name>
    <message>
        <source>ru_RU</source>
        <translation>ru_RU</translation>
    </message>
</context>
</TS>
