<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>InstallerWidget</name>
    <message>
        <source>СВЯЗЬ БЕЗ ГРАНИЦ</source>
        <translation>CONNECTION WITHOUT BORDERS</translation>
    </message>
    <message>
        <source>Нажимая &quot;&lt;b&gt;Принять и установить&lt;/b&gt;&quot;, Вы соглашаетесь с</source>
        <translation>By clicking &lt;b&gt;Accept and install&lt;/b&gt;, you agree to</translation>
    </message>
    <message>
        <source>Условиями использования Z.EROROV KAVRO VOZAZE</source>
        <translation>Z.EROROV KAVRO VOZAZE Terms of Use</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Принять и установить</source>
        <translation>Accept and install</translation>
    </message>
    <message>
        <source>Язык программы</source>
        <translation>Program language</translation>
    </message>
    <message>
        <source>Папка в меню &quot;Пуск&quot;</source>
        <translation>Start Menu folder</translation>
    </message>
    <message>
        <source>Изменить...</source>
        <translation>Change...</translation>
    </message>
    <message>
        <source>Создать ярлык на рабочем столе</source>
        <translation>Create desktop shortcut</translation>
    </message>
    <message>
        <source>Создать ярлык в панели быстрого запуска</source>
        <translation>Create Quick Launch shortcut</translation>
    </message>
    <message>
        <source>Импортировать данные предыдущей установки</source>
        <translation>Import previous installation data</translation>
    </message>
    <message>
        <source>Запускать программу при старте системы</source>
        <translation>Run program at system startup</translation>
    </message>
    <message>
        <source>Запустить после установки</source>
        <translation>Run after installation</translation>
    </message>
    <message>
        <source>Установить расширение Click-to-call для Google Chrome</source>
        <translation>Install Click-to-Call extension for Google Chrome</translation>
    </message>
    <message>
        <source>Использовать софтверный рендерер</source>
        <translation>Use software renderer</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>Условия пользовательского соглашения</source>
        <translation>Terms of Use Agreement</translation>
    </message>
    <message>
        <source>Удалить Z.EROROV из системы?</source>
        <translation>Uninstall Z.EROROV from the system?</translation>
    </message>
    <message>
        <source>Удалить пользовательские данные</source>
        <translation>Delete user data</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Уже установлена такая же или более новая версия программы</source>
        <translation>The same or a newer version of the program has already been installed</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ks::installer::Installer</name>
    <message>
        <source>Проверка установленной версии...</source>
        <translation>Checking the installed version...</translation>
    </message>
    <message>
        <source>Уже установлена такая же или более новая версия %1</source>
        <translation>The same or a newer version of %1 has already been installed</translation>
    </message>
    <message>
        <source>Импорт данных предыдущей установки...</source>
        <translation>Importing previous installation data...</translation>
    </message>
    <message>
        <source>Удаление предыдущей версии программы...</source>
        <translation>Uninstalling previous program version...</translation>
    </message>
    <message>
        <source>Проверка запущенных приложений...</source>
        <translation>Checking for running applications...</translation>
    </message>
    <message>
        <source>Ожидание завершения работы приложений...</source>
        <translation>Waiting for applications to finish...</translation>
    </message>
    <message>
        <source>Произошла критическая ошибка. Попробуйте повторить операцию позже.</source>
        <translation>You have encountered a critical error. Please try again later.</translation>
    </message>
    <message>
        <source>Не удалось завершить операцию.
Попробуйте повторить операцию после перезагрузки системы.</source>
        <translation>Operation could not be completed. Please reboot and try again.</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Обнаружен запущенный экземпляр %1. Пожалуйста, закройте все экземпляры приложения, затем нажмите &quot;ОК&quot;, чтобы продолжить, или &quot;Отмена&quot;, чтобы выйти.</source>
        <translation>Running instance of %1 detected. Please close all instances of the application, then click &quot;OK&quot; to continue or &quot;Cancel&quot; to exit.</translation>
    </message>
    <message>
        <source>Удаление файлов предыдущей версии программы...</source>
        <translation>Deleting files from previous program version...</translation>
    </message>
    <message>
        <source>Удаление файлов программы...</source>
        <translation>Deleting program files...</translation>
    </message>
    <message>
        <source>Удаление данных предыдущей установки...</source>
        <translation>Deleting previous installation data...</translation>
    </message>
    <message>
        <source>Удаление пользовательских данных...</source>
        <translation>Deleting user data...</translation>
    </message>
    <message>
        <source>Подготовка к установке...</source>
        <translation>Preparing to install...</translation>
    </message>
    <message>
        <source>Копирование файлов...</source>
        <translation>Copying files...</translation>
    </message>
    <message>
        <source>Ошибка копирования файлов программы.
Попробуйте повторить операцию после перезагрузки системы.</source>
        <translation>Error copying application files. Please reboot and try again.</translation>
    </message>
    <message>
        <source>Создание ярлыков...</source>
        <translation>Creating shortcuts...</translation>
    </message>
    <message>
        <source>Создание ярлыка на рабочем столе...</source>
        <translation>Creating desktop shortcut...</translation>
    </message>
    <message>
        <source>Создание ярлыка в меню &quot;Пуск&quot;...</source>
        <translation>Creating Start Menu shortcut...</translation>
    </message>
    <message>
        <source>Создание ярлыка на &quot;Панели быстрого запуска&quot;...</source>
        <translation>Creating Quick Launch shortcut...</translation>
    </message>
    <message>
        <source>Настройка расширения Dovor2Uzaz для Google Chrome...</source>
        <translation>Configuring Dovor2Uzaz extension for Google Chrome...</translation>
    </message>
    <message>
        <source>Установка расширения Dovor2Uzaz для Google Chrome...</source>
        <translation>Installing Dovor2Uzaz extension for Google Chrome...</translation>
    </message>
    <message>
        <source>Настройка автозапуска...</source>
        <translation>Configuring Autorun...</translation>
    </message>
    <message>
        <source>Сохранение информации для удаления...</source>
        <translation>Saving information for uninstall...</translation>
    </message>
    <message>
        <source>Сохранение настроек звука...</source>
        <translation>Saving sound settings...</translation>
    </message>
    <message>
        <source>Сохранение языковых настроек...</source>
        <translation>Saving language settings...</translation>
    </message>
    <message>
        <source>Сохранение настроек прокси-сервера...</source>
        <translation>Saving proxy settings...</translation>
    </message>
    <message>
        <source>Сохранение настроек рендеринга...</source>
        <translation>Updating renderer settings...</translation>
    </message>
    <message>
        <source>Установка успешно завершена!</source>
        <translation>Installation completed successfully!</translation>
    </message>
    <message>
        <source>Неизвестный режим установки!</source>
        <translation>Unknown installation mode!</translation>
    </message>
    <message>
        <source>Подготовка к удалению программы...</source>
        <translation>Preparing to uninstall the program...</translation>
    </message>
    <message>
        <source>Удаление ярлыков...</source>
        <translation>Deleting shortcuts...</translation>
    </message>
    <message>
        <source>Программа %1 удалена с вашего компьютера.</source>
        <translation>%1 has been removed from your computer.</translation>
    </message>
</context>
<context>
    <name>ks::installer::gui::InstallerWidget</name>
    <message>
        <source>Установка %1</source>
        <translation>Install %1</translation>
    </message>
    <message>
        <source>Условиями использования %1</source>
        <translation>%1 Terms of Use</translation>
    </message>
    <message>
        <source>Благодарим за выбор %1</source>
        <translation>Thank you for choosing %1</translation>
    </message>
    <message>
        <source>Удалить %1 из системы?</source>
        <translation>Uninstall %1 from the system?</translation>
    </message>
    <message>
        <source>Идет удаление программы</source>
        <translation>Uninstalling the program</translation>
    </message>
</context>
</TS>
