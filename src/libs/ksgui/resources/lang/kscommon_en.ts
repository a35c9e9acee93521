<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>FramelessWindowHeaderWidget</name>
    <message>
        <source>Свернуть</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Развернуть</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Свернуть в окно</source>
        <translation>Restore Down</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>больше не спрашивать</source>
        <translation>don&apos;t ask again</translation>
    </message>
</context>
<context>
    <name>LabelExtraContextMenu</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Копировать всё</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>TextEditExtraContextMenu</name>
    <message>
        <source>Копировать всё</source>
        <translation>Copy all</translation>
    </message>
</context>
<context>
    <name>CalendarPopup</name>
    <message>
        <source>ru_RU</source>
        <translation>en_US</translation>
    </message>
</context>
</TS>
