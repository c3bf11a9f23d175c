#!/usr/bin/python3
"""Writes content/core/countries.json: the scope, country and region names of the app in its nine languages beside
English. Country names come from Debian's iso-codes package; run again when that package changes."""

import gettext
import json
import sys
from pathlib import Path

ISO_CODES = Path("/usr/share/iso-codes/json/iso_3166-1.json")
LOCALES = Path("/usr/share/locale")
# The app's language codes, and the locale folder that holds each one's names.
LANGUAGES = {"ar": "ar", "tr": "tr", "de": "de", "fr": "fr", "es": "es", "it": "it", "ro": "ro", "gr": "el", "he": "he"}

# Names that no package translates: the two scopes of the rankings and the five world regions.
OWN_NAMES = {
    "Friends": {"ar": "الأصدقاء", "tr": "Arkadaşlar", "de": "Freunde", "fr": "Amis", "es": "Amigos",
                "it": "Amici", "ro": "Prieteni", "gr": "Φίλοι", "he": "חברים"},
    "Global": {"ar": "عالمي", "tr": "Küresel", "de": "Weltweit", "fr": "Monde", "es": "Global",
               "it": "Globale", "ro": "Global", "gr": "Παγκόσμια", "he": "עולמי"},
    "America": {"ar": "أمريكا", "tr": "Amerika", "de": "Amerika", "fr": "Amérique", "es": "América",
                "it": "America", "ro": "America", "gr": "Αμερική", "he": "אמריקה"},
    "Asia": {"ar": "آسيا", "tr": "Asya", "de": "Asien", "fr": "Asie", "es": "Asia",
             "it": "Asia", "ro": "Asia", "gr": "Ασία", "he": "אסיה"},
    "Africa": {"ar": "أفريقيا", "tr": "Afrika", "de": "Afrika", "fr": "Afrique", "es": "África",
               "it": "Africa", "ro": "Africa", "gr": "Αφρική", "he": "אפריקה"},
    "Oceania": {"ar": "أوقيانوسيا", "tr": "Okyanusya", "de": "Ozeanien", "fr": "Océanie", "es": "Oceanía",
                "it": "Oceania", "ro": "Oceania", "gr": "Ωκεανία", "he": "אוקיאניה"},
    "Europe": {"ar": "أوروبا", "tr": "Avrupa", "de": "Europa", "fr": "Europe", "es": "Europa",
               "it": "Europa", "ro": "Europa", "gr": "Ευρώπη", "he": "אירופה"},
}
REGIONS = ["America", "Asia", "Africa", "Oceania", "Europe"]
# The app's own short English names of a few countries, by their two-letter codes; their translations are still
# those of the standard names.
SHORT_NAMES = {"BL": "Saint Barth", "KY": "Cayman"}


def translate(catalogue, english, official):
    """The short name's translation, else the official name's: some catalogues hold only the latter."""
    translated = catalogue.gettext(english)
    return translated if translated != english else catalogue.gettext(official)


def main():
    countries = sorted(json.loads(ISO_CODES.read_text())["3166-1"], key=lambda entry: entry["alpha_2"])
    catalogues = {code: gettext.translation("iso_3166-1", LOCALES, [folder], fallback=True)
                  for code, folder in LANGUAGES.items()}
    table = {name: OWN_NAMES[name] for name in ("Friends", "Global")}
    for country in countries:
        standard = country.get("common_name", country["name"])
        english = SHORT_NAMES.get(country["alpha_2"], standard)
        table[english] = {code: translate(catalogue, standard, country["name"]) for code, catalogue in catalogues.items()}
    for region in REGIONS:
        table[region] = OWN_NAMES[region]
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "content/core/countries.json"
    output.write_text(json.dumps(table, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    main()
