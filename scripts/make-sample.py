#!/usr/bin/env python3
"""Writes the sample catalogue sample/rub.txt and sample/tdm.txt: eight years of an electronics
magazine, in Windows-1252 with CRLF line ends. Deterministic: the same files at every run."""
import os
import random

RUBRIQUES = [
    "Alimentations", "Amplificateurs audio", "Hi-Fi et sonorisation", "Mesure et laboratoire",
    "Radio et réception", "Émission d'amateur", "Informatique", "Microcontrôleurs",
    "Domotique", "Électronique automobile", "Jeux et loisirs", "Éclairage et effets lumineux",
    "Téléphonie", "Vidéo et télévision", "Modélisme", "Alarmes et sécurité", "Initiation",
    "Composants nouveaux", "Outillage et atelier", "Courrier des lecteurs", "Montages flash",
    "Logiciels", "Robotique", "Photographie", "Musique électronique", "Chargeurs et batteries",
    "Thermométrie", "Jardin et maison", "Infos du marché", "Technologie",
]

# Titles per rubrique number; "{n}" takes a small number, "{v}" a voltage, "{w}" a power.
TITLES = {
    1: ["Alimentation de laboratoire 0-{v} V", "Alimentation symétrique ±15 V", "Convertisseur 12 V / 230 V {w} W",
        "Régulateur à découpage pour auto", "Alimentation sans coupure pour modem"],
    2: ["Amplificateur {w} W en classe A", "Préampli RIAA à faible bruit", "Ampli casque à tubes",
        "Booster {w} W pour autoradio", "Amplificateur hybride MOSFET"],
    3: ["Correcteur de tonalité à 5 bandes", "Filtre actif trois voies", "Vu-mètre à LED stéréo",
        "Table de mixage {n} voies", "Enceinte bass-reflex de {w} litres"],
    4: ["Fréquencemètre 1 GHz", "Générateur de fonctions BF", "Capacimètre numérique",
        "Testeur de transistors", "Oscilloscope : l'art du déclenchement", "Sonde logique à trois états"],
    5: ["Récepteur ondes courtes à conversion directe", "Antenne active pour la bande FM",
        "Récepteur aviation 118-136 MHz", "Décodeur RDS", "Horloge DCF77 radio-pilotée"],
    6: ["Émetteur QRP {n} W pour le 40 m", "Coupleur d'antenne automatique", "Manipulateur iambique",
        "Préampli d'antenne 144 MHz", "Wattmètre-TOSmètre HF"],
    7: ["Interface RS-232 / RS-485", "Programmateur d'EPROM sur port parallèle", "Carte d'acquisition {n} voies",
        "Le bus I²C à la loupe", "Commutateur écran-clavier pour deux PC"],
    8: ["Programmateur de PIC 16F84", "Carte de développement 68HC11", "Afficheur LCD piloté par PIC",
        "Thermostat à microcontrôleur", "Les timers du 8051 expliqués"],
    9: ["Télécommande infrarouge {n} canaux", "Gradateur à commande tactile", "Programmateur de chauffage",
        "Interrupteur crépusculaire", "Détecteur de présence pour escalier"],
    10: ["Compte-tours à LED", "Alarme de phares oubliés", "Voltmètre de batterie auto",
         "Temporisation de plafonnier", "Allumage électronique à décharge capacitive"],
    11: ["Dé électronique", "Roulette à {n} LED", "Jeu de réflexes à deux joueurs", "Chronomètre de course",
         "Quiz à {n} candidats"],
    12: ["Chenillard {n} voies", "Variateur pour lampes halogènes", "Stroboscope de discothèque",
         "Modulateur de lumière trois canaux", "Veilleuse à LED blanches"],
    13: ["Répondeur téléphonique numérique", "Indicateur de ligne occupée", "Sonnerie lumineuse pour téléphone",
         "Standard téléphonique à {n} postes", "Filtre antiparasite secteur"],
    14: ["Incrustateur de titres vidéo", "Mire de réglage TV", "Correcteur vidéo pour magnétoscope",
         "Distributeur vidéo {n} sorties", "Modulateur UHF"],
    15: ["Variateur pour train miniature", "Radiocommande proportionnelle {n} voies", "Feux de signalisation pour réseau",
         "Servo-testeur", "Chargeur rapide pour accus de modèle réduit"],
    16: ["Centrale d'alarme {n} zones", "Barrière infrarouge", "Œil électronique pour portail",
         "Détecteur de fumée autonome", "Simulateur de présence"],
    17: ["Les bases : la loi d'Ohm", "Comprendre les transistors", "Le condensateur sans mystère",
         "Souder les CMS", "Lire un schéma électronique"],
    18: ["Le LM3886 en pratique", "Les LED bleues arrivent", "Un régulateur à faible chute",
         "Le MAX232 et ses cousins", "Les afficheurs OLED"],
    19: ["Fabriquer ses circuits imprimés", "Insoleuse à tubes UV", "Graveuse à bulles",
         "Station de soudage thermorégulée", "Perceuse pour circuits imprimés"],
    20: ["Courrier des lecteurs", "Vos questions, nos réponses"],
    21: ["Testeur de continuité", "Clignotant à deux LED", "Sirène miniature", "Détecteur d'humidité",
         "Mini-ampli de 2 W"],
    22: ["Simulateur de circuits sous Windows", "Logiciel de tracé de circuits", "Calcul des filtres passifs",
         "Base de données de composants", "Tableur pour électronicien"],
    23: ["Robot suiveur de ligne", "Pince motorisée à servos", "Capteur à ultrasons pour robot",
         "Commande de moteurs pas à pas", "Robot araignée à {n} pattes"],
    24: ["Déclencheur photo sonore", "Posemètre pour agrandisseur", "Minuterie de labo photo",
         "Flash esclave"],
    25: ["Synthétiseur analogique {n} voix", "Pédale de distorsion", "Boîte à rythmes",
         "Accordeur de guitare", "Thérémine"],
    26: ["Chargeur universel Cd-Ni / Ni-MH", "Testeur de piles", "Chargeur solaire",
         "Régulateur de charge pour éolienne", "Chargeur de batterie au plomb"],
    27: ["Thermomètre à {n} sondes", "Thermostat de précision", "Enregistreur de température",
         "Thermomètre différentiel"],
    28: ["Arrosage automatique", "Niveau de cuve à LED", "Effaroucheur à ultrasons",
         "Commande de store électrique", "Sonnette sans fil"],
    29: ["Nouveautés du salon", "Les kits du mois", "Revue des catalogues", "Composants : les prix baissent"],
    30: ["La CEM en pratique", "Le passage à l'€ : convertisseur de poche", "Les cartes à puce",
         "La technologie CMS", "La fibre optique"],
}

# Courses in several parts: (rubrique, title, parts)
SERIES = [
    (8, "Cours de programmation des PIC", 6),
    (17, "L'électronique pour débutants", 5),
    (7, "Le port parallèle à tout faire", 3),
    (4, "Construire son oscilloscope numérique", 4),
    (2, "Amplificateur de puissance {w} W", 3),
    (25, "Synthétiseur modulaire", 4),
    (23, "Robot autonome de A à Z", 3),
    (9, "Domotique par le secteur", 3),
    (5, "Récepteur de trafic", 2),
]

def main():
    rng = random.Random(1994)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample")
    rub_lines = [f"{i}\t{name}" for i, name in enumerate(RUBRIQUES, start=1)]

    issues = []
    for year in range(1994, 2002):
        for month in range(1, 13):
            if month == 8:
                continue  # July-August is one issue, dated July
            issues.append((year, month))

    pending_series = []  # [first id, rubrique, title, next part, parts, issues to wait]
    articles = []  # dicts
    used = set()
    next_id = 1
    series_starts = list(SERIES)
    rng.shuffle(series_starts)
    start_issues = sorted(rng.sample(range(2, len(issues) - 8), len(series_starts)))

    def fill(template):
        return template.format(n=rng.choice([2, 3, 4, 6, 8, 10, 16]), v=rng.choice([15, 24, 30, 40]),
                               w=rng.choice([20, 30, 50, 100, 150]))

    for index, (year, month) in enumerate(issues):
        page = rng.randint(8, 14)
        lines = []
        if start_issues and start_issues[0] == index:
            start_issues.pop(0)
            rub, title, parts = series_starts.pop(0)
            pending_series.append([None, rub, fill(title), 1, parts, 0])
        for entry in pending_series:
            if entry[5] > 0:
                entry[5] -= 1
                continue
            lines.append(("serie", entry))
        for _ in range(rng.randint(2, 4)):
            rub = rng.randint(1, len(RUBRIQUES))
            title = fill(rng.choice(TITLES[rub]))
            if rub == 20 or (title, year) in used:
                title = title if rub != 20 else title
            used.add((title, year))
            lines.append(("plain", (rub, title)))
        if month in (1, 6) and year > 1994:
            lines.append(("plain", (20, "Courrier des lecteurs")))
        rng.shuffle(lines)
        for kind, data in lines:
            article = {"id": next_id, "year": year, "month": month, "page": page, "serie": None, "tort": None}
            next_id += 1
            if kind == "serie":
                entry = data
                if entry[0] is None:
                    entry[0] = article["id"]
                article["rub"] = entry[1]
                article["title"] = f"{entry[2]} ({entry[3]}e partie)" if entry[3] > 1 else f"{entry[2]} (1re partie)"
                article["serie"] = entry[0]
                entry[3] += 1
                entry[5] = rng.choice([0, 0, 1])
            else:
                article["rub"], article["title"] = data
            articles.append(article)
            page += rng.randint(3, 9)
        pending_series = [e for e in pending_series if e[3] <= e[4]]

    # Errata: a few articles get a correction a few issues later; both carry the tort number,
    # which is the number of the corrected article.
    candidates = [a for a in articles if a["rub"] not in (20, 29) and a["year"] < 2001]
    for original in rng.sample(candidates, 14):
        original["tort"] = original["id"]
    total = []
    for article in articles:
        total.append(article)
    errata = []
    for original in [a for a in articles if a["tort"] == a["id"]]:
        later = [a for a in articles if a["id"] > original["id"] + 8][:1]
        if not later:
            continue
        errata.append((later[0]["id"], original))
    # Errata are numbered after the last article and placed in the issue that follows.
    for after_id, original in errata:
        host = next(a for a in articles if a["id"] == after_id)
        articles.append({"id": next_id, "rub": original["rub"], "title": "Erratum : " + original["title"],
                         "year": host["year"], "month": host["month"], "page": host["page"] + 1,
                         "serie": None, "tort": original["id"]})
        next_id += 1
    articles.sort(key=lambda a: (a["year"], a["month"], a["page"], a["id"]))

    tdm_lines = ["N° article\tLibellé\tRubrique\tAnnée\tMois\tPage\tSérie\tTort"]
    for a in articles:
        fields = [str(a["id"]), a["title"], str(a["rub"]), str(a["year"]), str(a["month"]), str(a["page"])]
        if a["serie"] is not None or a["tort"] is not None:
            fields.append("" if a["serie"] is None else str(a["serie"]))
        if a["tort"] is not None:
            fields.append(str(a["tort"]))
        tdm_lines.append("\t".join(fields))

    for name, lines in (("rub.txt", rub_lines), ("tdm.txt", tdm_lines)):
        with open(os.path.join(root, name), "wb") as out:
            out.write("".join(line + "\r\n" for line in lines).encode("cp1252"))
    print(f"{len(rub_lines)} rubriques, {len(articles)} articles")


if __name__ == "__main__":
    main()
