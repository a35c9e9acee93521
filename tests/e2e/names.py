"""Accessible names of the controls the scenarios act on: the visible texts of the window,
or the tooltip's text for an icon-only control. One place, so a renamed control is one edit."""

# Login page
LOGIN_FIELD = "Логин"
# A password field carries no accessible name: found by its role, the only one on the form.
PASSWORD_ROLE = "password text"
SIGN_IN_BUTTON = "Войти"

# Main window rail
RAIL_DIALER = "Набор номера"
CONNECTION_BANNER = "Подключение"

# Dialer and call card
NUMBER_FIELD = "Номер или SIP-адрес"
CALL_BUTTON = "Позвонить"
ANSWER_BUTTON = "Ответить"
HANG_UP_BUTTON = "Завершить"
HOLD_BUTTON = "Удержать"
RESUME_BUTTON = "Снять с удержания"
DTMF_PAD_BUTTON = "Клавиатура"
TRANSFER_BUTTON = "Перевести"
TRANSFER_NUMBER_FIELD = "Номер для перевода"
ATTENDED_TRANSFER_BUTTON = "С консультацией"
# A connected call shows its running duration ("0:07", "1:00:05").
CONNECTED_STATUS = r"^(\d+:)?\d{1,2}:\d{2}$"

# The floating window of a call (outside the main window) and the dialer's side panel
FLOATING_DROP_BUTTON = "Завершить"
FLOATING_HOLD_BUTTON = "Удержать"
FLOATING_RESUME_BUTTON = "Снять с удержания"
FLOATING_ANSWER_BUTTON = "Ответить"
CALLS_PANEL = "Текущие вызовы"
HELD_STATUS = r"^(\d+:)?\d{1,2}:\d{2}, Удержание$"
RAIL_CONTACTS = "Контакты"

# Every page the main window's rail opens, in the rail's order; the accessibility walk visits
# each. Pages join as they land.
RAIL_BUTTONS = ["Чаты", "Контакты", "Звонки", "Встречи", RAIL_DIALER, "Настройки"]

# Call history
RAIL_CALL_LOG = "Звонки"
CALL_LOG_SEARCH = "Поиск"
CALL_LOG_LIST = "Звонки"

# Update banner (followed by the offered version) and its button
UPDATE_BANNER = "Доступна новая версия "
UPDATE_BUTTON = "ОБНОВИТЬ"
# Contacts page
CONTACTS_SEARCH = "Поиск"
SECTION_EMPLOYEES = "Сотрудники"
SECTION_PERSONAL = "Личные"
CONTACT_SECTIONS = ["Избранные", SECTION_EMPLOYEES, SECTION_PERSONAL, "Клиенты"]
ADD_CONTACT_BUTTON = "Создать контакт"
NEW_PERSONAL_CONTACT = "Личный контакт"
CONTACT_NAME_FIELD = "ФИО *"
CONTACT_PHONE_FIELD = "Номер телефона"
CREATE_CONTACT_BUTTON = "Создать"
DELETE_CONTACT_ENTRY = "Удалить из адресной книги"
DELETE_CONTACT_CONFIRM = "Удалить"
AWAY_STATUS = "Отошел"
