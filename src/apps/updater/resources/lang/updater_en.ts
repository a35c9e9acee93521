<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>UpdaterWidget</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ks::updater::UpdaterWidget</name>
    <message>
        <source>Ожидание</source>
        <translation>Wait</translation>
    </message>
    <message>
        <source>Проверка наличия обновления</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Доступно обновление</source>
        <translation>Update available</translation>
    </message>
    <message>
        <source>Обновление не требуется</source>
        <translation>Update not required</translation>
    </message>
    <message>
        <source>Подготовка к получению обновления</source>
        <translation>Preparing for update</translation>
    </message>
    <message>
        <source>Копирование файлов</source>
        <translation>Copying files</translation>
    </message>
    <message>
        <source>Загрузка файлов</source>
        <translation>Downloading files</translation>
    </message>
    <message>
        <source>Проверка целостности файлов</source>
        <translation>Checking integrity of files</translation>
    </message>
    <message>
        <source>Обновление файлов программы</source>
        <translation>Updating program files</translation>
    </message>
    <message>
        <source>Ожидание завершения запущенных процессов</source>
        <translation>Waiting for running processes to complete</translation>
    </message>
    <message>
        <source>Удаление старых файлов восстановления</source>
        <translation>Deleting old recovery files</translation>
    </message>
    <message>
        <source>Создание каталога восстановления</source>
        <translation>Creating recovery directory</translation>
    </message>
    <message>
        <source>Удаление файлов восстановления</source>
        <translation>Deleting recovery files</translation>
    </message>
    <message>
        <source>Отмена копирования файлов</source>
        <translation>Cancel copying files</translation>
    </message>
    <message>
        <source>Восстановление каталога приложения</source>
        <translation>Restore application directory</translation>
    </message>
    <message>
        <source>Сбой обновления</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>Обновление прервано</source>
        <translation>Update aborted</translation>
    </message>
    <message>
        <source>Успешное завершение текущего этапа обновления</source>
        <translation>Successful completion of current update phase</translation>
    </message>
    <message>
        <source>Сервер обновления недоступен. Повторите попытку обновления позже.</source>
        <translation>Update server is unavailable. Please try updating again later.</translation>
    </message>
    <message>
        <source>Отсутствует интернет-соединение. Проверьте соединение и повторите попытку обновления.</source>
        <translation>No Internet connection. Check your connection and try updating again.</translation>
    </message>
    <message>
        <source>Ошибка proxy-сервера. Измените параметры подключения в настройках программы или обратитесь за помощью к своему системному администратору.</source>
        <translation>Proxy error. Change the connection parameters in program settings or contact your system administrator for assistance.</translation>
    </message>
    <message>
        <source>Ошибка загрузки файлов. Повторите попытку обновления позже.</source>
        <translation>Error downloading files. Please try updating again later.</translation>
    </message>
    <message>
        <source>Верификация файлов не пройдена. Повторите попытку обновления позже.</source>
        <translation>Error verifying files. Please try updating again later.</translation>
    </message>
    <message>
        <source>Не удалось остановить процессы. Повторите попытку обновления позже.</source>
        <translation>Failed to stop processes. Please try updating again later.</translation>
    </message>
    <message>
        <source>Не удалось удалить резервную копию. Закройте все приложения, использующие файлы резервной копии, или удалите резервную копию вручную, после чего повторите попытку обновления.</source>
        <translation>Failed to delete backup. Close all applications that are using backup files or manually delete backup, then try to update again.</translation>
    </message>
    <message>
        <source>Не удалось создать резервную копию. Закройте приложение и файлы приложения, после чего повторите попытку обновления.</source>
        <translation>Failed to create backup. Close the application and its files, then try to update again.</translation>
    </message>
    <message>
        <source>Не удалось восстановить приложение из резервной копии. Попробуйте восстановить приложение из резервной копии вручную и повторите попытку обновления.</source>
        <translation>Failed to restore the application backup. Try to manually restore the backup, then try to update again.</translation>
    </message>
    <message>
        <source>Не удалось скопировать файлы. Повторите попытку обновления позже.</source>
        <translation>Error copying files. Please try updating again later.</translation>
    </message>
    <message>
        <source>Ошибка обновления. Повторите попытку обновления позже.</source>
        <translation>Update failed. Please try updating again later.</translation>
    </message>
    <message>
        <source>Инициализация процесса обновления...</source>
        <translation>Initializing the update process...</translation>
    </message>
    <message>
        <source>Получение обновлений</source>
        <translation>Get updates</translation>
    </message>
    <message>
        <source>Обновление до версии %1</source>
        <translation>Upgrade to version %1</translation>
    </message>
    <message>
        <source>Обновление %1</source>
        <translation>Update %1</translation>
    </message>
</context>
</TS>
