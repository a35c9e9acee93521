"""alice's machine speaks no language of its own (LANG=C.UTF-8, as on many machines), and her
window still speaks Russian wherever a person reads: the call history's day captions name the
days and months in Russian, and the file dialog the composer opens (Qt's own) says "Открыть"
and "Отмена", writes its file's size and date in Russian and shows no English text of Qt's."""

import os
import re

from harness import ScenarioFailed, wait_for
from names import RAIL_CALL_LOG

TEAM = "Team"
DOCUMENT = "agenda.txt"
# Day and month names as an English locale writes them in a date ("Sun, 27 Dec", "27 December").
ENGLISH_DAYS = r"\b(Mon|Tue|Wed|Thu|Fri|Sat|Sun)(day|sday|nesday|rsday|urday)?\b"
ENGLISH_MONTHS = (r"\b\d{1,2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]*\b"
                  r"|\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]* \d{1,2}\b")
# A day of an earlier week as the call history writes it ("Вс, 27 Дек").
RUSSIAN_DAY = r"\b(Пн|Вт|Ср|Чт|Пт|Сб|Вс), \d{1,2} [А-Я][а-я]+"
# Qt's own texts of its file dialog, as it writes them untranslated.
QT_ENGLISH = {"Open", "Cancel", "Save", "Filter", "File name", "All Files (*)", "Folder",
              "Directory"}
SIZE_IN_BYTES = r"\bbytes?\b"


def english_dates(names):
    return [name for name in names
            if re.search(ENGLISH_DAYS, name) or re.search(ENGLISH_MONTHS, name)]


def showing_names(client):
    return [node.name for node in client.walk(showing_only=True) if node.name]


def file_dialog_open(client):
    """The names shown while the file dialog lists the document, once its row is there."""
    names = showing_names(client)
    return names if any(DOCUMENT in name for name in names) else None


def run(world):
    world.start_standin()
    world.env["LANG"] = "C.UTF-8"
    for name in ("LANGUAGE", "LC_ALL", "LC_TIME", "LC_MESSAGES", "LC_NUMERIC"):
        world.env.pop(name, None)
    alice = world.start_client("alice")
    documents = os.path.join(alice.env["HOME"], "Documents")
    os.makedirs(documents, exist_ok=True)
    with open(os.path.join(documents, DOCUMENT), "w") as out:
        out.write("1. the budget\n2. the launch date\n")

    # The demo calls of two and three days ago show their day's and month's names.
    alice.open_page(RAIL_CALL_LOG)
    captions = wait_for(
        lambda: [name for name in showing_names(alice) if re.search(RUSSIAN_DAY, name)] or None,
        "a call of an earlier day with its Russian day and month in alice's call history")
    english = english_dates(showing_names(alice))
    if english:
        raise ScenarioFailed(f"English dates in alice's call history: {english}; "
                             f"Russian ones: {captions}")

    # The chat list and the chat show their times and dates in Russian too.
    alice.open_chat(TEAM)
    english = english_dates(showing_names(alice))
    if english:
        raise ScenarioFailed(f"English dates in alice's chats: {english}")

    # Qt's file dialog, as the composer's file button opens it.
    alice.to_front()
    alice.click("Отправить файл")
    names = wait_for(lambda: file_dialog_open(alice), "the file dialog listing her document")
    for wanted in ("Открыть", "Отмена"):
        wait_for(lambda w=wanted: alice.first(w, role="push button"),
                 f"the file dialog's button '{wanted}'")
    names = showing_names(alice)
    english = sorted({name for name in names if name in QT_ENGLISH} |
                     {name for name in names if re.search(SIZE_IN_BYTES, name)} |
                     set(english_dates(names)))
    if english:
        raise ScenarioFailed(f"Qt's texts in English in the file dialog: {english}")

    alice.click("Отмена")
    wait_for(lambda: not any(DOCUMENT in name for name in showing_names(alice)),
             "the file dialog to close")
