<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>InstallerWidget</name>
    <message>
        <source>СВЯЗЬ БЕЗ ГРАНИЦ</source>
        <translation>СВЯЗЬ БЕЗ ГРАНИЦ</translation>
    </message>
    <message>
        <source>Нажимая &quot;&lt;b&gt;Принять и установить&lt;/b&gt;&quot;, Вы соглашаетесь с</source>
        <translation>Нажимая &quot;&lt;b&gt;Принять и установить&lt;/b&gt;&quot;, Вы соглашаетесь с</translation>
    </message>
    <message>
        <source>Условиями использования Z.EROROV KAVRO VOZAZE</source>
        <translation>Условиями использования Z.EROROV KAVRO VOZAZE</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Принять и установить</source>
        <translation>Принять и установить</translation>
    </message>
    <message>
        <source>Язык программы</source>
        <translation>Язык программы</translation>
    </message>
    <message>
        <source>Папка в меню &quot;Пуск&quot;</source>
        <translation>Папка в меню &quot;Пуск&quot;</translation>
    </message>
    <message>
        <source>Изменить...</source>
        <translation>Изменить...</translation>
    </message>
    <message>
        <source>Создать ярлык на рабочем столе</source>
        <translation>Создать ярлык на рабочем столе</translation>
    </message>
    <message>
        <source>Создать ярлык в панели быстрого запуска</source>
        <translation>Создать ярлык в панели быстрого запуска</translation>
    </message>
    <message>
        <source>Импортировать данные предыдущей установки</source>
        <translation>Импортировать данные предыдущей установки</translation>
    </message>
    <message>
        <source>Запускать программу при старте системы</source>
        <translation>Запускать программу при старте системы</translation>
    </message>
    <message>
        <source>Запустить после установки</source>
        <translation>Запустить после установки</translation>
    </message>
    <message>
        <source>Установить расширение Click-to-call для Google Chrome</source>
        <translation>Установить расширение Click-to-call для Google Chrome</translation>
    </message>
    <message>
        <source>Использовать софтверный рендерер</source>
        <translation>Использовать софтверный рендерер</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source>Условия пользовательского соглашения</source>
        <translation>Условия пользовательского соглашения</translation>
    </message>
    <message>
        <source>Удалить Z.EROROV из системы?</source>
        <translation>Удалить Z.EROROV из системы?</translation>
    </message>
    <message>
        <source>Удалить пользовательские данные</source>
        <translation>Удалить пользовательские данные</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Уже установлена такая же или более новая версия программы</source>
        <translation>Уже установлена такая же или более новая версия программы</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>ks::installer::Installer</name>
    <message>
        <source>Проверка установленной версии...</source>
        <translation>Проверка установленной версии...</translation>
    </message>
    <message>
        <source>Уже установлена такая же или более новая версия %1</source>
        <translation>Уже установлена такая же или более новая версия %1</translation>
    </message>
    <message>
        <source>Импорт данных предыдущей установки...</source>
        <translation>Импорт данных предыдущей установки...</translation>
    </message>
    <message>
        <source>Удаление предыдущей версии программы...</source>
        <translation>Удаление предыдущей версии программы...</translation>
    </message>
    <message>
        <source>Проверка запущенных приложений...</source>
        <translation>Проверка запущенных приложений...</translation>
    </message>
    <message>
        <source>Ожидание завершения работы приложений...</source>
        <translation>Ожидание завершения работы приложений...</translation>
    </message>
    <message>
        <source>Произошла критическая ошибка. Попробуйте повторить операцию позже.</source>
        <translation>Произошла критическая ошибка. Попробуйте повторить операцию позже.</translation>
    </message>
    <message>
        <source>Не удалось завершить операцию.
Попробуйте повторить операцию после перезагрузки системы.</source>
        <translation>Не удалось завершить операцию.
Попробуйте повторить операцию после перезагрузки системы.</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Обнаружен запущенный экземпляр %1. Пожалуйста, закройте все экземпляры приложения, затем нажмите &quot;ОК&quot;, чтобы продолжить, или &quot;Отмена&quot;, чтобы выйти.</source>
        <translation>Обнаружен запущенный экземпляр %1. Пожалуйста, закройте все экземпляры приложения, затем нажмите &quot;ОК&quot;, чтобы продолжить, или &quot;Отмена&quot;, чтобы выйти.</translation>
    </message>
    <message>
        <source>Удаление файлов предыдущей версии программы...</source>
        <translation>Удаление файлов предыдущей версии программы...</translation>
    </message>
    <message>
        <source>Удаление файлов программы...</source>
        <translation>Удаление файлов программы...</translation>
    </message>
    <message>
        <source>Удаление данных предыдущей установки...</source>
        <translation>Удаление данных предыдущей установки...</translation>
    </message>
    <message>
        <source>Удаление пользовательских данных...</source>
        <translation>Удаление пользовательских данных...</translation>
    </message>
    <message>
        <source>Подготовка к установке...</source>
        <translation>Подготовка к установке...</translation>
    </message>
    <message>
        <source>Копирование файлов...</source>
        <translation>Копирование файлов...</translation>
    </message>
    <message>
        <source>Ошибка копирования файлов программы.
Попробуйте повторить операцию после перезагрузки системы.</source>
        <translation>Ошибка копирования файлов программы.
Попробуйте повторить операцию после перезагрузки системы.</translation>
    </message>
    <message>
        <source>Создание ярлыков...</source>
        <translation>Создание ярлыков...</translation>
    </message>
    <message>
        <source>Создание ярлыка на рабочем столе...</source>
        <translation>Создание ярлыка на рабочем столе...</translation>
    </message>
    <message>
        <source>Создание ярлыка в меню &quot;Пуск&quot;...</source>
        <translation>Создание ярлыка в меню &quot;Пуск&quot;...</translation>
    </message>
    <message>
        <source>Создание ярлыка на &quot;Панели быстрого запуска&quot;...</source>
        <translation>Создание ярлыка на &quot;Панели быстрого запуска&quot;...</translation>
    </message>
    <message>
        <source>Настройка расширения Dovor2Uzaz для Google Chrome...</source>
        <translation>Настройка расширения Dovor2Uzaz для Google Chrome...</translation>
    </message>
    <message>
        <source>Установка расширения Dovor2Uzaz для Google Chrome...</source>
        <translation>Установка расширения Dovor2Uzaz для Google Chrome...</translation>
    </message>
    <message>
        <source>Настройка автозапуска...</source>
        <translation>Настройка автозапуска...</translation>
    </message>
    <message>
        <source>Сохранение информации для удаления...</source>
        <translation>Сохранение информации для удаления...</translation>
    </message>
    <message>
        <source>Сохранение настроек звука...</source>
        <translation>Сохранение настроек звука...</translation>
    </message>
    <message>
        <source>Сохранение языковых настроек...</source>
        <translation>Сохранение языковых настроек...</translation>
    </message>
    <message>
        <source>Сохранение настроек прокси-сервера...</source>
        <translation>Сохранение настроек прокси-сервера...</translation>
    </message>
    <message>
        <source>Сохранение настроек рендеринга...</source>
        <translation>Сохранение настроек рендеринга...</translation>
    </message>
    <message>
        <source>Установка успешно завершена!</source>
        <translation>Установка успешно завершена!</translation>
    </message>
    <message>
        <source>Неизвестный режим установки!</source>
        <translation>Неизвестный режим установки!</translation>
    </message>
    <message>
        <source>Подготовка к удалению программы...</source>
        <translation>Подготовка к удалению программы...</translation>
    </message>
    <message>
        <source>Удаление ярлыков...</source>
        <translation>Удаление ярлыков...</translation>
    </message>
    <message>
        <source>Программа %1 удалена с вашего компьютера.</source>
        <translation>Программа %1 удалена с вашего компьютера.</translation>
    </message>
</context>
<context>
    <name>ks::installer::gui::InstallerWidget</name>
    <message>
        <source>Установка %1</source>
        <translation>Установка %1</translation>
    </message>
    <message>
        <source>Условиями использования %1</source>
        <translation>Условиями использования %1</translation>
    </message>
    <message>
        <source>Благодарим за выбор %1</source>
        <translation>Благодарим за выбор %1</translation>
    </message>
    <message>
        <source>Удалить %1 из системы?</source>
        <translation>Удалить %1 из системы?</translation>
    </message>
    <message>
        <source>Идет удаление программы</source>
        <translation>Идет удаление программы</translation>
    </message>
</context>
</TS>
