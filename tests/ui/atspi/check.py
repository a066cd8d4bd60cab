"""What a screen reader sees of the main window.

Starts the program on a catalogue with the accessibility bridge on, finds its window through
AT-SPI and checks that the search box, the four filter lists, the toolbar buttons, the grid and
the two status panels are there under their French names, and that the status text reads as the
window shows it. Run by run.sh inside a private display and D-Bus session.

    check.py <program> <catalogue folder> [--dump]
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

# The four lists, each found by the label that names it ("labelled by") or, for the match mode
# that has no label of its own, by its description; a list is read under its current item.
FILTER_LISTS = [
    # (label, description, current item after start-up, name of the list that drops down)
    (None, "Options sur le filtre sur les libellés", "contenant la prase", "Options du filtre sur les libellés"),
    ("Rubrique", "Filtre selon la rubrique sélectionnée", "Toutes", "Liste des rubriques"),
    ("Années", "Filtre selon l'année sélectionnée", "Toutes", "Liste des années"),
    ("Mois", "Filtre selon le mois sélectionné", "Tous", "Liste des mois"),
]
# Buttons with a caption are named by it, the picture buttons by their hint.
BUTTONS = [
    "Série", "Torts", "Liste Séries", "Liste Torts", "Efface tous les filtres", "Premier", "Dernier",
    "Sauver le résultat dans un fichier texte", "Imprimer le résultat", "Informations au chargement",
    "A propos", "Licence",
]
GRID_HEADERS = ["Libellé", "Rubrique", "Année", "Mois", "Page"]

failures = []
# The exit status when the program ended before it showed; the caller may try another X server.
NOT_STARTED = 3


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message)
    if not condition:
        failures.append(message)


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that went away while walking
        return []


def walk(node, depth=0, into_tables=False):
    """Every node under `node`, depth first; the cells of tables only when asked (they are many)."""
    for child in children(node):
        if child is None:
            continue
        yield child, depth
        if child.getRole() == pyatspi.ROLE_TABLE and not into_tables:
            continue
        yield from walk(child, depth + 1, into_tables)


def labels_of(node):
    """Names of the labels that name a node ("labelled by" relations)."""
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def role(node):
    return node.getRoleName()


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def find_application(process, timeout):
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.time() + timeout
    while time.time() < deadline and process.poll() is None:
        for app in children(desktop):
            try:
                if app is not None and app.get_process_id() == process.pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def main_window(app, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for frame in children(app):
            if frame is not None and frame.name.startswith("Ruvuv edi Zirireva Vovedod") and \
                    frame.getState().contains(pyatspi.STATE_SHOWING):
                return frame
        time.sleep(0.2)
    return None


def dump(node):
    for child, depth in walk(node):
        extra = ""
        value = text_of(child)
        if value is not None:
            extra = f" text={value!r}"
        print(f"{'  ' * depth}{role(child)} name={child.name!r} description={child.description!r}{extra}")


def by_name(nodes, roles, name):
    return [n for n in nodes if role(n) in roles and n.name == name]


def status_panels(window):
    bar = [n for n, _ in walk(window) if role(n) == "status bar"]
    if not bar:
        return None, []
    return bar[0], [c for c in children(bar[0]) if c is not None and role(c) == "label"]


def run_checks(window, expected_count):
    nodes = [n for n, _ in walk(window)]

    boxes = by_name(nodes, ("combo box",), "Recherche dans les libellés")
    check(len(boxes) == 1, "the search box is a combo box named 'Recherche dans les libellés'")
    if boxes:
        check(bool(boxes[0].description), "the search box has a description: " + repr(boxes[0].description))
        editors = [c for c, _ in walk(boxes[0]) if c.getState().contains(pyatspi.STATE_EDITABLE)]
        check(len(editors) == 1, "the search box holds an editable text")
        if editors:
            check(editors[0].name == "Recherche dans les libellés", f"its text field is named {editors[0].name!r}")
        check("Filtre sur les libellés" in labels_of(boxes[0]), "the search box is labelled 'Filtre sur les libellés'")
        history = [c.name for c in children(boxes[0]) if c is not None and role(c) == "list"]
        check(history == ["Historique des recherches"], f"its history list is named {history}")

    for label, description, current, items in FILTER_LISTS:
        what = f"list labelled {label!r}" if label else f"list described {description!r}"
        if label:
            found = [n for n in nodes if role(n) == "combo box" and label in labels_of(n)]
        else:
            found = [n for n in nodes if role(n) == "combo box" and n.description == description]
        check(len(found) == 1, what)
        if found:
            check(found[0].description == description, f"{what} has the description {found[0].description!r}")
            check(found[0].name == current, f"{what} reads its current item {found[0].name!r}")
            lists = [c.name for c in children(found[0]) if c is not None and role(c) == "list"]
            check(lists == [items], f"{what} drops down a list named {lists}")

    for name in BUTTONS:
        found = by_name(nodes, ("push button",), name)
        check(len(found) == 1, f"toolbar button '{name}'")
        if found:
            check(bool(found[0].description), f"button '{name}' has a description: {found[0].description!r}")
            # A disabled button ("Premier" right after start-up) offers no action.
            if found[0].getState().contains(pyatspi.STATE_ENABLED):
                actions = found[0].queryAction()
                names = [actions.getName(i) for i in range(actions.nActions)]
                check("Press" in names, f"button '{name}' can be pressed ({names})")

    grids = by_name(nodes, ("table",), "Liste des articles")
    check(len(grids) == 1, "the grid is a table named 'Liste des articles'")
    if grids:
        table = grids[0].queryTable()
        check(table.nRows == expected_count, f"the grid has {table.nRows} rows, one per article ({expected_count})")
        check(table.nColumns == 5, f"the grid has 5 columns ({table.nColumns})")
        headers = [table.getColumnDescription(c) for c in range(table.nColumns)]
        if not any(headers):
            headers = [table.getColumnHeader(c).name if table.getColumnHeader(c) else "" for c in range(table.nColumns)]
        check(headers == GRID_HEADERS, f"the grid's column titles {headers}")
        if table.nRows:
            cell = table.getAccessibleAt(0, 0)
            check(cell is not None and bool(cell.name), f"the first title cell reads {cell.name if cell else None!r}")
            # "Dernier" pressed through the accessibility bus moves the grid's selection.
            last = by_name(nodes, ("push button",), "Dernier")
            if last and last[0].getState().contains(pyatspi.STATE_ENABLED):
                last[0].queryAction().doAction(0)
                deadline = time.time() + 5
                while time.time() < deadline and list(table.getSelectedRows()) != [table.nRows - 1]:
                    time.sleep(0.1)
                check(list(table.getSelectedRows()) == [table.nRows - 1],
                      f"after 'Dernier' the selected row is the last one ({list(table.getSelectedRows())})")
                header = table.getRowHeader(table.nRows - 1)
                check(header is not None and header.name == "Article courant",
                      f"the last row's header reads {header.name if header else None!r}")

    bar, panels = status_panels(window)
    check(bar is not None, "the status bar is there")
    # A panel is named by its text, so that a screen reader hears it change, and described by its
    # purpose.
    described = {p.description: p for p in panels}
    for description, text in (("Nombre d'articles", f"{expected_count} articles"), ("Filtre", "Tous les éléments")):
        check(description in described, f"status panel described {description!r} ({sorted(described)})")
        if description in described:
            shown = described[description].name
            check(shown == text, f"status panel {description!r} reads {shown!r}")


def check_load_report(app, nodes, expected_count):
    """The load report window, opened from its toolbar button, reads as a screen reader needs it."""
    button = by_name(nodes, ("push button",), "Informations au chargement")
    if not button:
        return
    button[0].queryAction().doAction(0)
    report = None
    deadline = time.time() + 10
    while report is None and time.time() < deadline:
        for frame in children(app):
            if frame is not None and frame.name == "Rapport de chargement" and role(frame) == "frame" and \
                    frame.getState().contains(pyatspi.STATE_SHOWING):
                report = frame
        time.sleep(0.1)
    check(report is not None, "the load report window opens as a frame named 'Rapport de chargement' "
          f"({[(f.name, f.getRoleName()) for f in children(app) if f is not None]})")
    if report is None:
        return
    inside = [n for n, _ in walk(report)]
    memo = [n for n in inside if n.name == "Lignes du rapport de chargement"]
    check(len(memo) == 1, "the report's lines are named 'Lignes du rapport de chargement'")
    if memo:
        lines = (text_of(memo[0]) or "").splitlines()
        check(f"{expected_count} articles" in lines, f"the report reads the article count ({lines[:4]})")
    gauge = [n for n in inside if role(n) == "progress bar"]
    check(len(gauge) == 1 and gauge[0].name == "Progression du chargement",
          f"the gauge is named 'Progression du chargement' ({[g.name for g in gauge]})")


def article_count(catalogue):
    with open(os.path.join(catalogue, "tdm.txt"), "rb") as f:
        lines = f.read().splitlines()
    return max(len(lines) - 1, 0)


def main():
    program, catalogue = sys.argv[1], sys.argv[2]
    dumping = "--dump" in sys.argv[3:]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program_process = None
    try:
        time.sleep(0.5)
        program_process = subprocess.Popen([program], cwd=catalogue, env=env)
        app = find_application(program_process, 90)
        if app is None and program_process.poll() is not None:
            # It never got as far as a window: the X server would not take it.
            print(f"the program ended at start-up (status {program_process.returncode})")
            return NOT_STARTED
        check(app is not None, "the program shows on the accessibility bus")
        if app is None:
            return 1
        window = main_window(app, 60)
        check(window is not None, "the main window is there, under its caption")
        if window is None:
            return 1
        # The status panel reads a count once the start-up is over.
        deadline = time.time() + 30
        while time.time() < deadline:
            _, panels = status_panels(window)
            texts = [p.name for p in panels]
            if any(re.fullmatch(r"\d+ articles", t or "") for t in texts):
                break
            time.sleep(0.2)
        if dumping:
            dump(window)
            return 0
        run_checks(window, article_count(catalogue))
        check_load_report(app, [n for n, _ in walk(window)], article_count(catalogue))
    finally:
        if program_process is not None:
            program_process.terminate()
            try:
                program_process.wait(10)
            except subprocess.TimeoutExpired:
                program_process.kill()
        launcher.terminate()
        launcher.wait(10)
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
