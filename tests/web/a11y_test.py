#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser version as screen readers and the voice find it, in headless Chromium: the accessibility
tree read over the DevTools protocol on every screen the menu opens (each control's role, name and
description as the program gives them, the instruction as the screen's description, nothing hidden,
no right answer named before it is chosen); the live region's words after opening each exercise and
after right and wrong answers; the keyboard's selection as the browser's focus; the voice's utterances
with and without ?voice=1. The words expected are the program's own, from a headless run of it (told).

Usage: a11y_test.py BUILD_WEB_DIR TOLD
"""
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from browser import Browser  # noqa: E402

FAILURES = []


def check(ok, what):
    if not ok:
        FAILURES.append(what)
        print("FAIL:", what)
    return ok


# --- The accessibility tree ------------------------------------------------------------------------

AX_ROLE = {"button": "button", "choice": "button", "picture": "image", "field": "textbox"}


def ax_tree(b):
    """The non-ignored nodes of the page's accessibility tree, by backend DOM node, and all nodes by id."""
    nodes = b.cdp("Accessibility.getFullAXTree")["nodes"]
    by_id = {n["nodeId"]: n for n in nodes}
    return nodes, by_id


def value(node, key):
    return (node.get(key) or {}).get("value", "") or ""


def dom_ids(b):
    """Backend DOM node id of each element with an id attribute in #stage, and of the page's own parts."""
    doc = b.cdp("DOM.getDocument", depth=0)["root"]["nodeId"]
    out = {}
    for selector in ("#stage [data-control]", "#stage", "#said", "#speaker", "#voice-note"):
        for nid in b.cdp("DOM.querySelectorAll", nodeId=doc, selector=selector)["nodeIds"]:
            d = b.cdp("DOM.describeNode", nodeId=nid)["node"]
            attrs = dict(zip(d.get("attributes", [])[::2], d.get("attributes", [])[1::2]))
            out[attrs.get("id", selector)] = d["backendNodeId"]
    return out


def text_of(node, by_id):
    """The text a reader finds under a node: its static texts, in order."""
    if value(node, "role") == "StaticText":
        return "" if node.get("ignored") else value(node, "name")
    return " ".join(t for t in (text_of(by_id[c], by_id) for c in node.get("childIds", []) if c in by_id) if t)


def words(text):
    """Words as a listener matches them: small letters, «ё» as «е», the first four letters."""
    return [w[:4] for w in re.findall(r"[0-9a-zа-я]+", text.lower().replace("ё", "е"))]


def said_within(phrase, text):
    p, t = words(phrase), words(text)
    return bool(p) and any(t[i:i + len(p)] == p for i in range(len(t) - len(p) + 1))


def check_tree(b, where):
    sd = b.js("return window.smkReaders.described()")
    chosen = {i for i, c in enumerate(b.state()) if c.get("chosen")}
    nodes, by_id = ax_tree(b)
    by_backend = {n["backendDOMNodeId"]: n for n in nodes if "backendDOMNodeId" in n}
    ids = dom_ids(b)
    stage = by_backend.get(ids.get("stage"))
    check(stage and value(stage, "name") == sd["caption"], f"{where}: the stage is named by the screen's caption")
    check(stage and value(stage, "description") == sd["instruction"],
          f"{where}: the screen's description is its instruction ({stage and value(stage, 'description')!r})")
    seen = {}
    index = b.js("return window.smk.screen() && Array.prototype.indexOf.call(window.smkReaders.screens(), window.smk.screen())")
    for d in sd["controls"]:
        label = f"{where} {d['name']}" + (f"({d['index']})" if d["index"] >= 0 else "")
        node = by_backend.get(ids.get(f"s{index}c{d['i']}"))
        present = node is not None and not node.get("ignored")
        if not d["inTree"]:
            check(not present or not text_of(node, by_id) and not value(node, "name"),
                  f"{label}: hidden from readers, but found as {node and value(node, 'role')} {node and value(node, 'name')!r}")
            continue
        if not check(present, f"{label}: not in the tree"):
            continue
        seen[d["i"]] = node
        role, name = value(node, "role"), value(node, "name")
        if d["role"] in AX_ROLE:
            check(role == AX_ROLE[d["role"]], f"{label}: role {role}, not {AX_ROLE[d['role']]}")
            check(name == d["spoken"], f"{label}: named {name!r}, not {d['spoken']!r}")
        else:
            check(text_of(node, by_id) == d["spoken"], f"{label}: reads {text_of(node, by_id)!r}, not {d['spoken']!r}")
        check(value(node, "description") == d["description"],
              f"{label}: described {value(node, 'description')!r}, not {d['description']!r}")
    # Nothing else of the stage is found: every named node on it is a control's, or text within one.
    allowed = {ids.get(k) for k in ("stage", "said", "speaker", "voice-note")} | {n.get("backendDOMNodeId") for n in seen.values()}
    within = set()
    for n in seen.values():
        stack = list(n.get("childIds", []))
        while stack:
            c = by_id.get(stack.pop())
            if c:
                within.add(c["nodeId"])
                stack.extend(c.get("childIds", []))
    for n in nodes:
        if n.get("ignored") or n["nodeId"] in within or value(n, "role") in ("RootWebArea", "StaticText", "InlineTextBox", "paragraph"):
            continue
        if value(n, "name") or value(n, "description"):
            check(n.get("backendDOMNodeId") in allowed,
                  f"{where}: found {value(n, 'role')} {value(n, 'name')!r} that no shown control explains")
    # No right answer named before it is chosen: within its own question (its blanks, the pictures that
    # ask it: a board's tiles, a table's cells), only the choices name what they are. (What
    # a question sets out may hold the same figure elsewhere: descriptions are the program's, held to the
    # same rule by its own tests.)
    for d in sd["controls"]:
        if not (d["right"] and d["visible"] and d["i"] not in chosen and d["i"] in seen):
            continue
        for o in sd["controls"]:
            if o["role"] == "choice" or o["question"] != d["question"] or o["i"] not in seen:
                continue
            n = seen[o["i"]]
            heard = " ".join((value(n, "name"), text_of(n, by_id)))
            check(not said_within(d["spoken"], heard),
                  f"{where}: {o['name']} names the right answer «{d['spoken']}» early: {heard!r}")
    return sd


def open_from_menu(b, button):
    b.click(button)
    return b.screen()


def tree_on_every_screen(web):
    with Browser() as b:
        b.open(web + "?scale=1")
        screens = b.js("return window.smkReaders.screens()")
        check(len(screens) >= 2 and screens[0] == b.screen(), f"the program's screens, the menu first: {screens}")
        menu = check_tree(b, "Main")
        openers = [d["name"] for d in menu["controls"] if d["kind"] == "button" and not d["exit"]]
        opened = set()
        for button in openers:
            name = open_from_menu(b, button)
            check(name in screens and name != "Main", f"«{button}» opened {name!r}, which the program does not have")
            if name in opened or name not in screens:
                continue
            opened.add(name)
            check_tree(b, name)
            answer_one(b)
            check_tree(b, name + " after a right answer")
            menu_button = b.js("return window.smkReaders.described().controls.filter(c => c.kind === 'button' && !c.exit)"
                               ".map(c => c.name)")
            b.click(menu_button[-1] if name != "Main" else menu_button[0])
            check(b.screen() == "Main", f"{name}: its «Меню» leads to the menu")
        check(opened == set(screens) - {"Main"}, f"every screen opened from the menu (missing {sorted(set(screens) - {'Main'} - opened)})")


def answer_one(b):
    """Chooses the first right choice shown, if the screen has one."""
    sd = b.js("return window.smkReaders.described()")
    right = [d for d in sd["controls"] if d["right"] and d["visible"] and d["selectable"]]
    if right:
        b.click(right[0]["name"], right[0]["index"] if right[0]["index"] >= 0 else None)


# --- The live region ---------------------------------------------------------------------------------

RECORD = r"""
window.__told = [];
const region = document.getElementById('said');
new MutationObserver(() => window.__told.push(region.textContent)).observe(region, {childList: true, subtree: true, characterData: true});
"""


def told(tool, steps):
    out = subprocess.run([tool] + steps, capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines()]


def ref(d):
    return d["name"] + (f"({d['index']})" if d["index"] >= 0 else "")


def control_named(sd, spoken, kind=None):
    for d in sd["controls"]:
        if d["spoken"].startswith(spoken) and d["visible"] and (kind is None or d["kind"] == kind):
            return d
    raise AssertionError(f"no control named {spoken!r}")


# Each exercise: a wrong answer, then a right one, as steps the headless program and the page both take.
def play_choices(sd):
    """A wrong choice, then a right one, of the first question that has both."""
    for q in sorted({d["question"] for d in sd["controls"] if d["role"] == "choice"}):
        wrong = [d for d in sd["controls"] if d["role"] == "choice" and d["question"] == q and not d["right"] and d["visible"]]
        right = [d for d in sd["controls"] if d["role"] == "choice" and d["question"] == q and d["right"] and d["visible"]]
        if wrong and right:
            return [("click", wrong[0]), ("click", right[0])]
    raise AssertionError("no question with a wrong and a right choice")


def play_words(sd):
    return [("type", control_named(sd, "слово из букв Р, Ш, А", "field"), "шор"),
            ("type", control_named(sd, "слово из букв С, Р, Ы", "field"), "сыр")]


ORDER = [("девочка играет с игрушками", "6"), ("девочка умывается", "3"), ("девочка делает зарядку", "2"),
         ("девочка одета и завязывает хвостики", "4"), ("девочка завтракает", "5"),
         ("девочка в ночной рубашке у кровати", "1")]


def play_order(sd):
    check_button = control_named(sd, "Проверка", "button")
    steps = [("click", check_button)]
    steps += [("type", control_named(sd, "номер картинки: " + scene, "field"), digit) for scene, digit in ORDER]
    return steps + [("click", check_button)]


PLAYS = {1: play_choices, 4: play_words, 6: play_order, 8: play_choices, 9: play_choices}


def step_text(step):
    return f"{step[0]}:{ref(step[1])}" + (f":{step[2]}" if step[0] == "type" else "")


def do_step(b, step):
    d = step[1]
    index = d["index"] if d["index"] >= 0 else None
    b.click(d["name"], index)
    if step[0] == "type":
        b.insert_text(step[2])


def live_region(web, tool):
    with Browser() as b:
        for n in range(1, 10):
            b.open(web)
            menu = b.js("return window.smkReaders.described()")
            opener = next(d for d in menu["controls"] if d["kind"] == "button" and d["spoken"].startswith(f"Задание {n} "))
            b.js(RECORD)
            b.click(opener["name"])
            sd = b.js("return window.smkReaders.described()")
            steps = [("click", opener)] + (PLAYS[n](sd) if n in PLAYS else [])
            expected = told(tool, [step_text(s) for s in steps])[1:]
            for k, (step, want) in enumerate(zip(steps, expected)):
                if k:
                    b.js("window.__told = []")
                    do_step(b, step)
                b.frame()
                heard = [t for t in b.js("return window.__told") if t]
                now = b.js("return document.getElementById('said').textContent")
                words_told = [w for w in want["told"] if w]
                check(heard == words_told, f"exercise {n}, {want['step']}: the live region said {heard}, the program told {words_told}")
                if want["told"]:
                    check(now == want["told"][-1], f"exercise {n}, {want['step']}: the live region holds {now!r}, not {want['told'][-1]!r}")
            if n in PLAYS:
                check(any(w["told"] for w in expected[1:]), f"exercise {n}: its answers were told something")


# --- The keyboard's selection as the browser's focus ----------------------------------------------------

def selection_focus(web):
    with Browser() as b:
        b.open(web)
        menu = b.js("return window.smkReaders.described()")
        b.click(next(d["name"] for d in menu["controls"] if d["kind"] == "button" and d["spoken"].startswith("Задание 1 ")))
        sd = b.js("return window.smkReaders.described()")
        heard_before = None
        right = next(d for d in sd["controls"] if d["role"] == "choice" and d["right"] and d["question"] == 1)
        for k in range(3):
            b.key("Right")
            at = b.js("const a = document.activeElement; return a && a.dataset && a.dataset.control !== undefined ? "
                      "Array.prototype.indexOf.call(document.querySelectorAll('#stage [data-control]'), a) : -1")
            focused = b.js("const a = document.activeElement; return a ? a.id : ''")
            m = re.match(r"s\d+c(\d+)$", focused or "")
            if not check(m is not None, f"Right {k + 1}: the browser's focus is on a control ({focused!r})"):
                return
            c = int(m.group(1))
            d = sd["controls"][c]
            check(d["role"] == "choice", f"Right {k + 1}: the focus is on a choice, not {d['name']}")
            check(b.selected() == (d["name"], d["index"] if d["index"] >= 0 else None), f"Right {k + 1}: the ring is on the focused choice")
            nodes, _ = ax_tree(b)
            focus = [n for n in nodes if value(n, "role") != "RootWebArea" and
                     any(p["name"] == "focused" and p["value"]["value"] for p in n.get("properties", []))]
            check(len(focus) == 1 and value(focus[0], "name") == d["spoken"],
                  f"Right {k + 1}: readers find «{d['spoken']}» focused ({[value(n, 'name') for n in focus]})")
            heard = b.js("return window.smkReaders.heard(arguments[0])", c)
            check(focus and value(focus[0], "description") == heard,
                  f"Right {k + 1}: described as the program would have it heard: {heard!r}")
            if k == 0:
                check(heard == d["description"], "the first choice of a question is heard with its whole question")
            elif heard_before is not None and heard != d["description"]:
                check(not heard.startswith("строка"), "moving within a question, the choice is heard alone")
            heard_before = heard
        # Space chooses it; the live region tells what the program told.
        b.key("Space")
        check(b.js("return document.getElementById('said').textContent") != "", "a choice made by keyboard is told")
        # A right choice goes from the screen: the focus goes on with the selection, to the next choice.
        for _ in range(4):
            if b.js("const a = document.activeElement; return a && a.dataset.control") == right["name"]:
                break
            b.key("Left")
        b.key("Space")
        now = b.js("const a = document.activeElement; return a && 'choice' in a.dataset ? [a.dataset.control, a.dataset.index === undefined ? null : Number(a.dataset.index)] : null")
        check(now is not None and tuple(now) == b.selected() and now[0] != right["name"],
              f"after a right choice by keyboard, the focus is on the next choice with the ring ({now}, ring {b.selected()})")


# --- The voice -------------------------------------------------------------------------------------------

FAKE_SPEECH = r"""
(() => {
  const voices = %s;
  window.__spoken = []; window.__cancels = 0;
  class Utterance { constructor(text) { this.text = text; this.lang = ''; this.voice = null; } }
  const synth = {
    getVoices: () => voices,
    speak(u) { window.__spoken.push({text: u.text, lang: u.lang, voice: u.voice && u.voice.name, cut: window.__cut}); window.__cut = false; },
    cancel() { window.__cancels++; window.__cut = true; },
    addEventListener() {},
  };
  Object.defineProperty(window, 'speechSynthesis', {value: synth, configurable: true});
  window.SpeechSynthesisUtterance = Utterance;
})();
"""

VOICES = [{"name": "English", "lang": "en-US", "localService": True, "default": True},
          {"name": "Russian online", "lang": "ru-RU", "localService": False, "default": False},
          {"name": "Russian here", "lang": "ru-RU", "localService": True, "default": False}]


def voice(web, tool):
    def session(query, voices, toggle=False):
        with Browser() as b:
            b.cdp("Page.addScriptToEvaluateOnNewDocument", source=FAKE_SPEECH % json.dumps(voices))
            b.open(web + query)
            if toggle:
                b.js("document.getElementById('speaker').click()")
            menu = b.js("return window.smkReaders.described()")
            opener = next(d for d in menu["controls"] if d["kind"] == "button" and d["spoken"].startswith("Задание 1 "))
            b.click(opener["name"])
            sd = b.js("return window.smkReaders.described()")
            steps = [("click", opener)] + play_choices(sd)
            for s in steps[1:]:
                do_step(b, s)
            b.js("window.__cancels = 0")
            back = next(d for d in sd["controls"] if d["kind"] == "button" and not d["exit"])
            b.click(back["name"])
            return (b.js("return window.__spoken"), b.js("return window.__cancels"),
                    b.js("const n = document.getElementById('voice-note'); return n ? n.textContent : null"),
                    [step_text(s) for s in steps])

    spoken, _, note, _ = session("", VOICES)
    check(spoken == [] and note is None, f"without ?voice=1 the page is silent (spoke {spoken})")
    spoken, cancels, note, steps = session("?voice=1", VOICES)
    said = [w for step in told(tool, steps)[1:] for w in step["said"] if w]
    check([s["text"] for s in spoken] == said and len(said) >= 2, f"?voice=1 speaks what the program says: {spoken} against {said}")
    check(all(s["lang"] == "ru-RU" and s["voice"] == "Russian here" for s in spoken), f"in the local Russian voice: {spoken}")
    check(cancels >= 1, "going to the menu stops the voice")
    check(all(s["cut"] for s in spoken), f"each utterance cuts off the one before: {spoken}")
    check(note is None, "with a Russian voice, nothing is said of its absence")
    spoken, _, note, _ = session("", VOICES, toggle=True)
    check([s["text"] for s in spoken] == said, f"the speaker switch turns the voice on: {spoken}")
    spoken, _, note, _ = session("?voice=1", VOICES[:1])
    check(spoken == [], f"without a Russian voice, nothing is spoken (spoke {spoken})")
    check(note and "русского голоса" in note, f"without a Russian voice, the margin says so ({note!r})")


def main(build_web, tool):
    web = "file://" + os.path.abspath(os.path.join(build_web, "smekalka.html"))
    for part in (tree_on_every_screen, lambda w: live_region(w, tool), selection_focus, lambda w: voice(w, tool)):
        part(web)
    print("OK" if not FAILURES else f"{len(FAILURES)} failures")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
