"""Accessible names of the controls the scenarios act on: the visible texts of the window,
or the tooltip's text for an icon-only control. One place, so a renamed control is one edit."""

# Login page
LOGIN_FIELD = "Логин"
PASSWORD_FIELD = "Пароль"
SIGN_IN_BUTTON = "Войти"

# Main window rail
RAIL_DIALER = "Набор номера"
CONNECTION_BANNER = "Подключение"

# Dialer and call card
NUMBER_FIELD = "Номер телефона"
CALL_BUTTON = "Позвонить"
ANSWER_BUTTON = "Ответить"
HANG_UP_BUTTON = "Завершить"
HOLD_BUTTON = "Удержать"
RESUME_BUTTON = "Снять с удержания"
DTMF_PAD_BUTTON = "Клавиатура"
CONNECTED_STATUS = "Разговор"

# Every page the main window's rail opens, in the rail's order; the accessibility walk visits
# each. Pages join as they land.
RAIL_BUTTONS = []
