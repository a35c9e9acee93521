<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>UpdaterWidget</name>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>ks::updater::UpdaterWidget</name>
    <message>
        <source>Ожидание</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>Проверка наличия обновления</source>
        <translation>Проверка наличия обновления</translation>
    </message>
    <message>
        <source>Доступно обновление</source>
        <translation>Доступно обновление</translation>
    </message>
    <message>
        <source>Обновление не требуется</source>
        <translation>Обновление не требуется</translation>
    </message>
    <message>
        <source>Подготовка к получению обновления</source>
        <translation>Подготовка к получению обновления</translation>
    </message>
    <message>
        <source>Копирование файлов</source>
        <translation>Копирование файлов</translation>
    </message>
    <message>
        <source>Загрузка файлов</source>
        <translation>Загрузка файлов</translation>
    </message>
    <message>
        <source>Проверка целостности файлов</source>
        <translation>Проверка целостности файлов</translation>
    </message>
    <message>
        <source>Обновление файлов программы</source>
        <translation>Обновление файлов программы</translation>
    </message>
    <message>
        <source>Ожидание завершения запущенных процессов</source>
        <translation>Ожидание завершения запущенных процессов</translation>
    </message>
    <message>
        <source>Удаление старых файлов восстановления</source>
        <translation>Удаление старых файлов восстановления</translation>
    </message>
    <message>
        <source>Создание каталога восстановления</source>
        <translation>Создание каталога восстановления</translation>
    </message>
    <message>
        <source>Удаление файлов восстановления</source>
        <translation>Удаление файлов восстановления</translation>
    </message>
    <message>
        <source>Отмена копирования файлов</source>
        <translation>Отмена копирования файлов</translation>
    </message>
    <message>
        <source>Восстановление каталога приложения</source>
        <translation>Восстановление каталога приложения</translation>
    </message>
    <message>
        <source>Сбой обновления</source>
        <translation>Сбой обновления</translation>
    </message>
    <message>
        <source>Обновление прервано</source>
        <translation>Обновление прервано</translation>
    </message>
    <message>
        <source>Успешное завершение текущего этапа обновления</source>
        <translation>Успешное завершение текущего этапа обновления</translation>
    </message>
    <message>
        <source>Сервер обновления недоступен. Повторите попытку обновления позже.</source>
        <translation>Сервер обновления недоступен. Повторите попытку обновления позже.</translation>
    </message>
    <message>
        <source>Отсутствует интернет-соединение. Проверьте соединение и повторите попытку обновления.</source>
        <translation>Отсутствует интернет-соединение. Проверьте соединение и повторите попытку обновления.</translation>
    </message>
    <message>
        <source>Ошибка proxy-сервера. Измените параметры подключения в настройках программы или обратитесь за помощью к своему системному администратору.</source>
        <translation>Ошибка proxy-сервера. Измените параметры подключения в настройках программы или обратитесь за помощью к своему системному администратору.</translation>
    </message>
    <message>
        <source>Ошибка загрузки файлов. Повторите попытку обновления позже.</source>
        <translation>Ошибка загрузки файлов. Повторите попытку обновления позже.</translation>
    </message>
    <message>
        <source>Верификация файлов не пройдена. Повторите попытку обновления позже.</source>
        <translation>Верификация файлов не пройдена. Повторите попытку обновления позже.</translation>
    </message>
    <message>
        <source>Не удалось остановить процессы. Повторите попытку обновления позже.</source>
        <translation>Не удалось остановить процессы. Повторите попытку обновления позже.</translation>
    </message>
    <message>
        <source>Не удалось удалить резервную копию. Закройте все приложения, использующие файлы резервной копии, или удалите резервную копию вручную, после чего повторите попытку обновления.</source>
        <translation>Не удалось удалить резервную копию. Закройте все приложения, использующие файлы резервной копии, или удалите резервную копию вручную, после чего повторите попытку обновления.</translation>
    </message>
    <message>
        <source>Не удалось создать резервную копию. Закройте приложение и файлы приложения, после чего повторите попытку обновления.</source>
        <translation>Не удалось создать резервную копию. Закройте приложение и файлы приложения, после чего повторите попытку обновления.</translation>
    </message>
    <message>
        <source>Не удалось восстановить приложение из резервной копии. Попробуйте восстановить приложение из резервной копии вручную и повторите попытку обновления.</source>
        <translation>Не удалось восстановить приложение из резервной копии. Попробуйте восстановить приложение из резервной копии вручную и повторите попытку обновления.</translation>
    </message>
    <message>
        <source>Не удалось скопировать файлы. Повторите попытку обновления позже.</source>
        <translation>Не удалось скопировать файлы. Повторите попытку обновления позже.</translation>
    </message>
    <message>
        <source>Ошибка обновления. Повторите попытку обновления позже.</source>
        <translation>Ошибка обновления. Повторите попытку обновления позже.</translation>
    </message>
    <message>
        <source>Инициализация процесса обновления...</source>
        <translation>Инициализация процесса обновления...</translation>
    </message>
    <message>
        <source>Получение обновлений</source>
        <translation>Получение обновлений</translation>
    </message>
    <message>
        <source>Обновление до версии %1</source>
        <translation>Обновление до версии %1</translation>
    </message>
    <message>
        <source>Обновление %1</source>
        <translation>Обновление %1</translation>
    </message>
</context>
</TS>
