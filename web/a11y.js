// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers find on the page: each control with the role, name and description the program
// gives it (web/app.js asks here as it draws), the screen's instruction as the stage's description,
// the keyboard's selection as the browser's focus, and a polite live region that carries what the
// program tells readers, when it does. The words are all the program's; nothing is decided here but
// how the browser is told.
'use strict';

(function () {
  let api = null;
  let page = null;
  let region = null;

  const roles = { button: null, choice: 'button', picture: 'img', text: null, field: null, none: null };

  // The live region: outside the stage, shown to no one.
  function makeRegion() {
    region = document.createElement('div');
    region.id = 'said';
    region.className = 'readers-only';
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', 'polite');
    region.setAttribute('aria-atomic', 'true');
    document.body.appendChild(region);
  }

  // Each telling is a new piece of text, so that the same words told twice are heard twice; empty
  // words withdraw what was told.
  function announce(words) {
    if (!region) makeRegion();
    if (!words) {
      region.replaceChildren();
      return;
    }
    const p = document.createElement('p');
    p.textContent = words;
    region.replaceChildren(p);
  }

  // A control as readers find it. `el` is drawn already (web/app.js); `d` is its description by the
  // program (role, spoken, description, inTree, selectable).
  function control(el, d) {
    const role = roles[d.role] || null;
    if (role) el.setAttribute('role', role);
    else if (d.kind !== 'image') el.removeAttribute('role');
    if (d.role === 'choice' || d.role === 'picture' || d.role === 'button' || d.role === 'field') {
      if (d.spoken) el.setAttribute('aria-label', d.spoken);
      else el.removeAttribute('aria-label');
    }
    if (d.role === 'choice') {
      if (!('choice' in el.dataset)) {
        // A screen reader's press (no pointer: detail 0) chooses it, as a click on it would.
        el.addEventListener('click', (e) => { if (e.detail === 0 && api) api.assistivePress(d.i); });
      }
      el.dataset.choice = '';
      // The selection rests only on a choice whose question is still open; the program moves the
      // focus to it (Tab never does).
      if (d.selectable) el.tabIndex = -1;
      else el.removeAttribute('tabindex');
    }
    if (!d.inTree && d.role !== 'button' && d.role !== 'field') el.setAttribute('aria-hidden', 'true');
    else el.removeAttribute('aria-hidden');
    if (d.description) el.setAttribute('aria-description', d.description);
    else el.removeAttribute('aria-description');
  }

  // The screen's instruction as the description of the stage, which is named by the screen's caption.
  function instruction(stage, index) {
    const words = api.instruction(index);
    if (words) stage.setAttribute('aria-description', words);
    else stage.removeAttribute('aria-description');
  }

  // Something of the shown screen changed (web/app.js has drawn it): a change to one control can change
  // what is said of others (a filled cell of a table is in its pictures' descriptions, a finished
  // question leaves the selection), so once the program's call has ended every control is told again.
  let stale = false;
  function screen(stage, index) {
    if (!api) return;
    instruction(stage, index);
    stale = true;
    settleSoon();
  }

  function refresh() {
    const s = page.screens[page.shown];
    const now = JSON.parse(api.readers(page.shown));
    if (!s || !now) return;
    now.forEach((r, k) => {
      const d = s.desc.controls[k];
      if (d.spoken === r.spoken && d.description === r.description && d.inTree === r.inTree && d.selectable === r.selectable) return;
      Object.assign(d, r);
      control(s.els[k], d);
    });
  }

  // The keyboard's selection has moved (or the choices took the keyboard): once the program's call has
  // ended, the selected choice takes the browser's focus, described as a listener is to hear it.
  let moved = false;
  function selectionMoved() {
    moved = true;
    settleSoon();
  }

  let settling = false;
  function settleSoon() {
    if (settling) return;
    settling = true;
    queueMicrotask(() => {
      settling = false;
      if (!api || !page || page.shown < 0 || page.ended) return;
      const s = page.screens[page.shown];
      if (!s) return;
      if (stale) {
        stale = false;
        refresh();
      }
      if (moved || s.els.some((e) => 'heard' in e.dataset)) {
        moved = false;
        focusSelection(s);
      }
    });
  }

  function focusSelection(s) {
    const active = document.activeElement;
    const free = !active || active === document.body;  // the focused choice has just gone
    if (!free && active !== page.stage && !isChoice(active)) return;  // the keyboard is elsewhere
    const at = api.selected();
    if (at < 0 && free) return;
    const el = at >= 0 ? s.els[at] : page.stage;
    s.els.forEach((other, k) => {
      if (other !== el && 'heard' in other.dataset) {
        // Left: described whole again.
        control(other, s.desc.controls[k]);
        delete other.dataset.heard;
      }
    });
    if (at >= 0) {
      const heard = api.heard(at);
      if (heard) el.setAttribute('aria-description', heard);
      else el.removeAttribute('aria-description');
      el.dataset.heard = '';
    }
    if (document.activeElement !== el) page.focusQuietly(el);
  }

  function isChoice(el) {
    return !!(el && el.dataset && 'choice' in el.dataset && page && page.stage.contains(el));
  }

  window.smkReaders = {
    attach(programApi, thePage) {
      api = programApi;
      page = thePage;
      if (!region) makeRegion();
    },
    control,
    screen,
    selectionMoved,
    isChoice,
    // For tests and tools: the program's screens, and what it says of the shown one and its controls.
    screens() {
      const names = [];
      for (let i = 0; api && i < api.screenCount(); ++i) names.push(api.screenName(i));
      return names;
    },
    described() {
      const i = api ? api.shown() : -1;
      return i >= 0 ? JSON.parse(api.describeScreen(i)) : null;
    },
    heard(control) { return api ? api.heard(control) : ''; },
  };
  window.smkAnnounce = announce;
})();
