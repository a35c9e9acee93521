<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Frame</name>
    <message>
        <location filename="../tst_application.cpp" line="32"/>
        <source>Привет</source>
        <translation>Hello</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <location filename="../tst_application.cpp" line="37"/>
        <source>больше не спрашивать</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
