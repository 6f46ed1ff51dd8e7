// SPDX-License-Identifier: GPL-3.0-or-later
// The page of the program in a browser: draws the screens the program (smekalka.wasm) shows, as it
// describes them, and forwards the pointer, the keys and typing to it. No rule of the program is here:
// what a press or a key does, where the keyboard goes, what a field accepts is the program's.
'use strict';

(function () {
  // Where the faces and pictures are: beside the page, or inside it (the single file).
  const fontFiles = {
    comic400: ['Smekalka Comic', '400', 'SmekalkaComic-400.woff2'],
    comic700: ['Smekalka Comic', '700', 'SmekalkaComic-700.woff2'],
    garamond: ['Smekalka Garamond', '400', 'SmekalkaGaramond-400.woff2'],
    sans: ['Smekalka Sans', '400', 'SmekalkaSans-400.woff2'],
  };
  const embedded = window.SMK_EMBEDDED || null;  // {fonts: {file: dataURL}, pictures: {path: dataURL}, wasm: base64}
  const fontUrl = (file) => (embedded ? embedded.fonts[file] : 'fonts/' + file);
  const pictureUrl = (path) => (embedded ? embedded.pictures[path] : 'pictures/' + path);

  const params = new URLSearchParams(location.search);
  const fixedScale = params.get('scale') === '1';  // 1 CSS pixel per 15 twips, at the top left

  const page = {
    stage: null,      // #stage: holds the shown screen's elements
    ring: null,       // the keyboard's ring
    screens: [],      // by the program's screen index: {desc, els: [element by stored position], box}
    shown: -1,
    scale: 1,
    ended: false,
    pressed: null,    // the button held down by the pointer
    programFocus: false,
    lastActivationKey: -1e9,
    asking: null,
  };
  let api = null;

  // --- Measuring text for the program's layout ---------------------------------------------------
  const canvas = document.createElement('canvas');
  const ctx = canvas.getContext('2d');
  const metricsCache = new Map();

  // A face's ascent and descent at a size: as the desktop takes them (the face's own, in 64ths of a
  // pixel) and as the browser lays out a line of text (whole pixels).
  function fontMetrics(font) {
    let m = metricsCache.get(font);
    if (m) return m;
    ctx.font = font;
    const own = ctx.measureText('');
    const size = /(\d+(?:\.\d+)?)px/.exec(font);
    ctx.font = font.replace(size[0], Number(size[1]) * 64 + 'px');
    const fine = ctx.measureText('');
    m = {
      ascent: Math.round(fine.fontBoundingBoxAscent) / 64,
      descent: Math.round(fine.fontBoundingBoxDescent) / 64,
      layoutAscent: own.fontBoundingBoxAscent,
      layoutHeight: own.fontBoundingBoxAscent + own.fontBoundingBoxDescent,
    };
    metricsCache.set(font, m);
    return m;
  }

  window.smkHost = {
    measure(font, text) {
      ctx.font = font;
      return ctx.measureText(text).width;
    },
    lineHeight(font) {
      const m = fontMetrics(font);
      return m.ascent + m.descent;
    },
    shown(i, first) { showScreen(i, first); },
    hidden(i) { hideScreen(i); },
    changed(i, control) { updateControl(i, control); },
    ended() { page.ended = true; showGoodbye(); },
    say(words) { if (window.smkVoice) window.smkVoice.say(words); },
    announce(words) { if (window.smkAnnounce) window.smkAnnounce(words); },
    focus(i, control, selectAll) { focusControl(i, control, selectAll); },
    ring(i, control, inUse) { placeRing(i, control, inUse); },
    heard(i, control, description) {
      // The selected choice has the keyboard: its description as the listener is to hear it now.
      const s = page.screens[i];
      if (!s) return;
      const el = s.els[control];
      if (description) el.setAttribute('aria-description', description);
      else el.removeAttribute('aria-description');
    },
    ask(i, control, question, stay, leave) { ask(control, question, stay, leave); },
  };

  // --- Building a screen -------------------------------------------------------------------------
  function px(v) { return v + 'px'; }

  function captionLines(el, d) {
    for (const old of el.querySelectorAll('.line')) old.remove();
    if (!d.lines) return;
    // Each line's baseline where the program puts it: its top plus the face's ascent.
    const m = fontMetrics(d.font);
    for (const l of d.lines) {
      const span = document.createElement('span');
      span.className = 'line';
      span.setAttribute('aria-hidden', 'true');
      span.textContent = l.t;
      span.style.left = px(l.x);
      span.style.top = px(l.y + m.ascent - m.layoutAscent);
      span.style.font = d.font;
      span.style.lineHeight = px(m.layoutHeight);
      if (d.stretch !== 1) span.style.transform = 'scaleX(' + d.stretch + ')';
      if (d.underline) span.style.textDecoration = 'underline';
      el.appendChild(span);
    }
  }

  function createControl(si, d, count) {
    let el;
    switch (d.kind) {
      case 'button':
        el = document.createElement('button');
        el.type = 'button';
        el.className = 'ctl button' + (d.graphical ? ' graphical' : ' standard');
        el.style.background = d.graphical ? d.back : '';
        el.style.color = d.fore;
        el.addEventListener('click', (e) => {
          // A screen reader's press; the pointer's and the keyboard's come through the program's rules.
          if (e.detail !== 0 || e.timeStamp - page.lastActivationKey < 1000) return;
          api.assistivePress(d.i);
        });
        break;
      case 'field':
        el = document.createElement('input');
        el.type = 'text';
        el.className = 'ctl field';
        el.autocomplete = 'off';
        el.spellcheck = false;
        el.setAttribute('autocapitalize', 'off');
        el.setAttribute('autocorrect', 'off');
        el.style.font = d.font;
        el.style.background = d.back;
        el.style.color = d.fore;
        el.style.textAlign = ['left', 'right', 'center'][d.align];
        fieldEvents(el, d.i);
        break;
      case 'image': {
        el = document.createElement('div');
        el.className = 'ctl image';
        el.setAttribute('role', 'img');
        const img = document.createElement('img');
        img.alt = '';
        img.draggable = false;
        el.appendChild(img);
        break;
      }
      case 'line': {
        el = document.createElement('div');
        el.className = 'ctl line-ctl';
        const ns = 'http://www.w3.org/2000/svg';
        const w = d.width;
        const left = Math.min(d.x1, d.x2) - w, top = Math.min(d.y1, d.y2) - w;
        const width = Math.abs(d.x2 - d.x1) + 2 * w, height = Math.abs(d.y2 - d.y1) + 2 * w;
        el.style.left = px(left);
        el.style.top = px(top);
        el.style.width = px(width);
        el.style.height = px(height);
        const svg = document.createElementNS(ns, 'svg');
        svg.setAttribute('width', width);
        svg.setAttribute('height', height);
        const line = document.createElementNS(ns, 'line');
        // Qt's cosmetic pen: a pixel-wide line drawn through pixel centres.
        const off = w % 2 ? 0.5 : 0;
        line.setAttribute('x1', d.x1 - left + off);
        line.setAttribute('y1', d.y1 - top + off);
        line.setAttribute('x2', d.x2 - left + off);
        line.setAttribute('y2', d.y2 - top + off);
        line.setAttribute('stroke', d.border);
        line.setAttribute('stroke-width', w);
        svg.appendChild(line);
        el.appendChild(svg);
        el.setAttribute('aria-hidden', 'true');
        break;
      }
      case 'shape':
        el = document.createElement('div');
        el.className = 'ctl shape';
        el.style.borderColor = d.border;
        el.setAttribute('aria-hidden', 'true');
        break;
      default:
        el = document.createElement('div');
        el.className = 'ctl label';
        if (d.opaque) el.style.background = d.back;
        if (d.framed) el.classList.add('framed');
        el.style.color = d.fore;
        break;
    }
    if (d.kind !== 'line') {
      el.style.left = px(d.x);
      el.style.top = px(d.y);
      el.style.width = px(d.w);
      el.style.height = px(d.h);
    }
    // Stored order is topmost first; buttons and fields lie above everything else.
    const windowed = d.kind === 'button' || d.kind === 'field';
    el.style.zIndex = (windowed ? 2 * count : count) - d.i;
    el.dataset.control = d.name;
    if (d.index >= 0) el.dataset.index = d.index;
    el.id = 's' + si + 'c' + d.i;
    return el;
  }

  // The changeable part of a control: visibility, caption, picture, text, what readers are told.
  function applyControl(el, d) {
    el.hidden = !d.visible;
    switch (d.kind) {
      case 'button':
        if (!el.querySelector('.line')) captionLines(el, d);
        el.setAttribute('aria-label', d.spoken);
        break;
      case 'field':
        if (el.value !== d.text) el.value = d.text;
        el.setAttribute('aria-label', d.spoken);
        break;
      case 'image': {
        const img = el.firstChild;
        if (d.picture) {
          const url = pictureUrl(d.picture);
          if (img.getAttribute('src') !== url) img.src = url;
          img.style.width = px(d.pw);
          img.style.height = px(d.ph);
          img.hidden = false;
        } else {
          img.hidden = true;
          img.removeAttribute('src');
        }
        if (d.spoken) el.setAttribute('aria-label', d.spoken);
        else el.removeAttribute('aria-label');
        break;
      }
      case 'label': {
        captionLines(el, d);
        let said = el.querySelector('.said');
        if (!said) {
          said = document.createElement('span');
          said.className = 'said';
          el.appendChild(said);
        }
        said.textContent = d.spoken;
        break;
      }
      default: break;
    }
    if (d.kind === 'label' || d.kind === 'image') {
      if (d.listed) el.removeAttribute('aria-hidden');
      else el.setAttribute('aria-hidden', 'true');
    }
    if (d.description) el.setAttribute('aria-description', d.description);
    else el.removeAttribute('aria-description');
    if (window.smkReaders) window.smkReaders.control(el, d);
  }

  function buildScreen(i) {
    const sd = JSON.parse(api.describeScreen(i));
    const n = sd.controls.length;
    const els = sd.controls.map((d) => createControl(i, d, n));
    sd.controls.forEach((d, k) => applyControl(els[k], d));
    // Tab order: the screen's focus order; the program moves the focus itself.
    const order = new Map(sd.focusOrder.map((c, k) => [c, k]));
    sd.controls.forEach((d, k) => {
      if (d.kind === 'button' || d.kind === 'field') els[k].tabIndex = order.has(k) ? 0 : -1;
    });
    // In the document: the rest in stored order, then the buttons and fields in focus order.
    const inOrder = sd.controls.filter((d) => !order.has(d.i)).map((d) => els[d.i]);
    for (const c of sd.focusOrder) inOrder.push(els[c]);
    page.screens[i] = { desc: sd, els, inOrder };
  }

  function updateControl(i, control) {
    const s = page.screens[i];
    if (!s) return;
    const d = JSON.parse(api.describeControl(i, control));
    s.desc.controls[control] = d;
    applyControl(s.els[control], d);
    if (window.smkReaders && i === page.shown) window.smkReaders.screen(page.stage, i);
  }

  function showScreen(i, first) {
    if (!page.screens[i]) buildScreen(i);
    else if (first) buildScreen(i);
    const s = page.screens[i];
    const stage = page.stage;
    // The old screen's elements go out first, in one piece.
    if (page.shown >= 0 && page.shown !== i) hideScreen(page.shown);
    const box = document.createDocumentFragment();
    for (const el of s.inOrder) box.appendChild(el);
    box.appendChild(page.ring);
    stage.appendChild(box);
    page.shown = i;
    document.title = s.desc.caption;
    stage.setAttribute('aria-label', s.desc.caption);
    if (s.desc.instruction) stage.setAttribute('aria-description', s.desc.instruction);
    else stage.removeAttribute('aria-description');
    if (window.smkReaders) window.smkReaders.screen(stage, i);
    stage.style.background = s.desc.back;
    stage.style.width = px(s.desc.w);
    stage.style.height = px(s.desc.h);
    document.documentElement.style.background = fixedScale ? s.desc.back : marginColour(s.desc.back);
    fit();
  }

  function hideScreen(i) {
    const s = page.screens[i];
    if (!s || page.shown !== i) return;
    for (const el of s.inOrder) el.remove();
    page.ring.hidden = true;
    page.shown = -1;
  }

  // The calm colour of the margins around a screen: its background, greyed and dimmed.
  function marginColour(hex) {
    const r = parseInt(hex.slice(1, 3), 16) / 255, g = parseInt(hex.slice(3, 5), 16) / 255, b = parseInt(hex.slice(5, 7), 16) / 255;
    const max = Math.max(r, g, b), min = Math.min(r, g, b), l = (max + min) / 2;
    let h = 0, s = 0;
    if (max !== min) {
      const d = max - min;
      s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
      h = max === r ? (g - b) / d + (g < b ? 6 : 0) : max === g ? (b - r) / d + 2 : (r - g) / d + 4;
      h /= 6;
    }
    return 'hsl(' + (h * 360).toFixed(1) + ',' + (s * 35).toFixed(1) + '%,' + (l * 82).toFixed(1) + '%)';
  }

  // The stage scaled uniformly to fit the window, centred; at ?scale=1 as the desktop draws it.
  function fit() {
    const s = page.screens[page.shown];
    if (!s) return;
    const stage = page.stage;
    if (fixedScale) {
      page.scale = 1;
      stage.style.transform = 'none';
      stage.style.left = '0px';
      stage.style.top = '0px';
      return;
    }
    const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
    const scale = Math.min(vw / s.desc.w, vh / s.desc.h);
    const ratio = window.devicePixelRatio || 1;
    // Whole device pixels at the corner, so that edges stay crisp.
    const left = Math.round(((vw - s.desc.w * scale) / 2) * ratio) / ratio;
    const top = Math.round(((vh - s.desc.h * scale) / 2) * ratio) / ratio;
    page.scale = scale;
    stage.style.left = px(left);
    stage.style.top = px(top);
    stage.style.transform = 'scale(' + scale + ')';
    if (page.lastRing) placeRing(...page.lastRing);  // its bands grow with the scale
  }

  // --- The keyboard's ring and focus -----------------------------------------------------------
  function placeRing(i, control, inUse) {
    page.lastRing = [i, control, inUse];
    page.stage.classList.toggle('keyboard', inUse);
    const s = page.screens[i];
    if (!s || control < 0 || i !== page.shown) {
      page.ring.hidden = true;
      page.stage.removeAttribute('aria-activedescendant');
      return;
    }
    const d = s.desc.controls[control];
    const ratio = window.devicePixelRatio || 1;
    // Bands as wide as the gap, two device pixels at the least, grown with the scale.
    const unit = Math.max(2, Math.round(2 * page.scale * ratio)) / (page.scale * ratio);
    const ring = page.ring;
    ring.style.left = px(d.x - unit);
    ring.style.top = px(d.y - unit);
    ring.style.width = px(d.w + 2 * unit);
    ring.style.height = px(d.h + 2 * unit);
    ring.style.boxShadow = '0 0 0 ' + px(unit) + ' #000, 0 0 0 ' + px(2 * unit) + ' rgb(255,230,0)';
    ring.hidden = false;
    if (document.activeElement === page.stage) page.stage.setAttribute('aria-activedescendant', s.els[control].id);
    if (window.smkReaders) window.smkReaders.selectionMoved();
  }

  function focusControl(i, control, selectAll) {
    const s = page.screens[i];
    if (!s) return;
    // The choices' keyboard: the selected choice itself has the browser's focus, as readers follow it.
    const selected = control < 0 && window.smkReaders ? api.selected() : -1;
    const el = control >= 0 ? s.els[control] : selected >= 0 ? s.els[selected] : page.stage;
    page.programFocus = true;
    try {
      el.focus({ preventScroll: true });
    } finally {
      page.programFocus = false;
    }
    if (selectAll && el.tagName === 'INPUT') writeBack(control);
    if (control < 0 && window.smkReaders) window.smkReaders.selectionMoved();
  }

  function focusQuietly(el) {
    page.programFocus = true;
    try {
      el.focus({ preventScroll: true });
    } finally {
      page.programFocus = false;
    }
  }
  page.focusQuietly = focusQuietly;

  // Whether the choices have the keyboard: the stage, or a choice on it, has the browser's focus.
  function choicesHave(el) {
    return el === page.stage || !!(window.smkReaders && window.smkReaders.isChoice(el));
  }

  function controlOf(el) {
    const s = page.screens[page.shown];
    if (!s || !el) return -1;
    return s.els.indexOf(el);
  }

  // --- «Выход» asks first, by keyboard or screen reader ----------------------------------------
  function ask(control, question, stay, leave) {
    const box = document.getElementById('ask');
    box.querySelector('.question').textContent = question;
    const stayButton = box.querySelector('.stay'), leaveButton = box.querySelector('.leave');
    stayButton.textContent = stay;
    leaveButton.textContent = leave;
    const before = document.activeElement;
    const close = (leaving) => {
      box.hidden = true;
      page.asking = null;
      if (leaving) api.leave(control);
      else if (before && before.focus) before.focus({ preventScroll: true });
    };
    page.asking = close;
    stayButton.onclick = () => close(false);
    leaveButton.onclick = () => close(true);
    box.hidden = false;
    stayButton.focus();
  }

  // --- The goodbye page ---------------------------------------------------------------------------
  function showGoodbye() {
    const s = page.screens[page.shown];
    if (s) hideScreen(page.shown);
    page.stage.hidden = true;
    document.getElementById('goodbye').hidden = false;
    document.documentElement.style.background = '';
    document.title = 'До свидания!';
    document.getElementById('again').focus();
  }

  function playAgain() {
    document.getElementById('goodbye').hidden = true;
    page.screens = [];
    page.shown = -1;
    page.ended = false;
    for (const el of Array.from(page.stage.children)) if (el !== page.ring) el.remove();
    page.stage.hidden = false;
    api.start();
  }

  // --- Fields -------------------------------------------------------------------------------------
  function writeBack(control) {
    const el = page.screens[page.shown].els[control];
    const f = JSON.parse(api.field(control));
    if (!f) return;
    if (el.value !== f.text) el.value = f.text;
    const backward = f.cursor === f.start && f.start !== f.end;
    el.setSelectionRange(f.start, f.end, backward ? 'backward' : 'forward');
  }

  function fieldEvents(el, control) {
    el.addEventListener('beforeinput', (e) => {
      if (e.isComposing || e.inputType === 'insertCompositionText') return;  // the composition's own; taken on input
      let data = e.data;
      if (data == null && e.dataTransfer) data = e.dataTransfer.getData('text/plain');
      if (api.edit(control, e.inputType, data || '', el.selectionStart, el.selectionEnd)) {
        e.preventDefault();
        writeBack(control);
      }
    });
    el.addEventListener('input', (e) => {
      // What the browser did itself (a tablet keyboard's composition): the program takes the text as it stands.
      api.fieldSet(control, el.value, el.selectionStart, el.selectionEnd);
      if (!e.isComposing) writeBack(control);
    });
  }

  // --- Pointer -----------------------------------------------------------------------------------
  function local(e) {
    const r = page.stage.getBoundingClientRect();
    return { x: (e.clientX - r.left), y: (e.clientY - r.top) };
  }

  function onPointerDown(e) {
    if (!e.isPrimary || e.button !== 0 || page.ended || page.asking || page.shown < 0) return;
    const p = local(e);
    const hit = api.pointerDown(e.timeStamp, e.screenX, e.screenY, p.x, p.y, page.scale, window.devicePixelRatio || 1);
    const s = page.screens[page.shown];
    const el = hit >= 0 && s ? s.els[hit] : null;
    if (el && el.tagName === 'INPUT') {
      // The field takes the press itself: its caret, and a tablet's keyboard comes up.
      if (e.target !== el) { e.preventDefault(); el.focus(); }
      return;
    }
    e.preventDefault();
    if (el && el.tagName === 'BUTTON') {
      el.focus({ preventScroll: true });
      el.classList.add('down');
      page.pressed = el;
    }
    try { page.stage.setPointerCapture(e.pointerId); } catch (err) { void err; }
  }

  function onPointerUp(e) {
    if (!e.isPrimary || e.button !== 0 || page.ended || page.asking) return;
    const p = local(e);
    if (page.pressed) page.pressed.classList.remove('down');
    page.pressed = null;
    api.pointerUp(p.x, p.y, page.scale, window.devicePixelRatio || 1);
  }

  function onPointerMove(e) {
    if (!page.pressed) return;
    const r = page.pressed.getBoundingClientRect();
    const inside = e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom;
    page.pressed.classList.toggle('down', inside);
  }

  function onPointerCancel() {
    if (page.pressed) page.pressed.classList.remove('down');
    page.pressed = null;
    api.pointerCancel();
  }

  // --- Keys ---------------------------------------------------------------------------------------
  const keyCodes = { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4, ' ': 5, Enter: 6, Tab: 7, Escape: 9, F1: 10 };

  function onKeyDown(e) {
    if (page.asking) {
      if (e.key === 'Escape') { e.preventDefault(); page.asking(false); }
      if (e.key === 'Tab') {
        e.preventDefault();
        const box = document.getElementById('ask');
        const other = document.activeElement === box.querySelector('.stay') ? '.leave' : '.stay';
        box.querySelector(other).focus();
      }
      return;
    }
    if (page.ended || page.shown < 0) return;
    let key = keyCodes[e.key] || 0;
    if (key === 7 && e.shiftKey) key = 8;
    const active = document.activeElement;
    let holder = 0, control = -1;
    if (choicesHave(active)) holder = 1;
    else if ((control = controlOf(active)) >= 0) holder = active.tagName === 'INPUT' ? 3 : 2;
    const modified = e.ctrlKey || e.altKey || e.metaKey;
    if (holder === 2 && (key === 5 || key === 6)) page.lastActivationKey = e.timeStamp;
    if (api.key(key, e.repeat ? 1 : 0, modified ? 1 : 0, e.shiftKey ? 1 : 0, e.timeStamp, holder, control)) e.preventDefault();
    else if (holder === 2 && (key === 5 || key === 6)) e.preventDefault();
  }

  function onKeyUp(e) {
    // A button is pressed on the key's press, never again on its release.
    const active = document.activeElement;
    if (active && active.tagName === 'BUTTON' && (e.key === ' ' || e.key === 'Enter') && controlOf(active) >= 0) {
      page.lastActivationKey = e.timeStamp;
      e.preventDefault();
    }
  }

  function onFocusIn(e) {
    if (page.programFocus || page.ended || page.shown < 0) return;
    if (choicesHave(e.target)) return api.focused(-1);
    const c = controlOf(e.target);
    if (c >= 0) api.focused(c);
  }

  function onFocusOut(e) {
    if (page.programFocus || page.ended || page.shown < 0) return;
    // A chosen choice that goes from the screen takes the browser's focus with it: the program moves
    // the selection on by itself, and the keyboard stays with the choices.
    if (choicesHave(e.target) && (e.target.hidden || !e.target.isConnected)) return;
    if (!e.relatedTarget) api.blurred();
  }

  // --- Start --------------------------------------------------------------------------------------
  async function loadFonts() {
    const faces = Object.values(fontFiles).map(([family, weight, file]) => new FontFace(family, 'url("' + fontUrl(file) + '")', { weight }));
    await Promise.all(faces.map((f) => f.load()));
    for (const f of faces) document.fonts.add(f);
  }

  function wrap(M) {
    const n = 'number', s = 'string';
    return {
      start: M.cwrap('smk_start', null, []),
      shown: M.cwrap('smk_shown', n, []),
      screenIndex: M.cwrap('smk_screen_index', n, [s]),
      describeScreen: M.cwrap('smk_describe_screen', s, [n]),
      describeControl: M.cwrap('smk_describe_control', s, [n, n]),
      state: M.cwrap('smk_state', s, [n]),
      pointerDown: M.cwrap('smk_pointer_down', n, [n, n, n, n, n, n, n]),
      pointerUp: M.cwrap('smk_pointer_up', null, [n, n, n, n]),
      pointerCancel: M.cwrap('smk_pointer_cancel', null, []),
      key: M.cwrap('smk_key', n, [n, n, n, n, n, n, n]),
      focused: M.cwrap('smk_focused', null, [n]),
      blurred: M.cwrap('smk_blurred', null, []),
      assistivePress: M.cwrap('smk_assistive_press', null, [n]),
      leave: M.cwrap('smk_leave', null, [n]),
      edit: M.cwrap('smk_edit', n, [n, s, s, n, n]),
      fieldSet: M.cwrap('smk_field_set', null, [n, s, n, n]),
      field: M.cwrap('smk_field', s, [n]),
      pictures: M.cwrap('smk_pictures', s, []),
      instruction: M.cwrap('smk_instruction', s, [n]),
      selected: M.cwrap('smk_selected', n, []),
      heard: M.cwrap('smk_heard', s, [n]),
      screenCount: M.cwrap('smk_screen_count', n, []),
      screenName: M.cwrap('smk_screen_name', s, [n]),
      readers: M.cwrap('smk_readers', s, [n]),
    };
  }

  function base64Bytes(b64) {
    const bin = atob(b64);
    const bytes = new Uint8Array(bin.length);
    for (let i = 0; i < bin.length; ++i) bytes[i] = bin.charCodeAt(i);
    return bytes;
  }

  async function start() {
    page.stage = document.getElementById('stage');
    page.ring = document.createElement('div');
    page.ring.id = 'ring';
    page.ring.hidden = true;
    page.ring.setAttribute('aria-hidden', 'true');
    page.stage.appendChild(page.ring);
    if (fixedScale) document.documentElement.classList.add('fixed');

    const options = {};
    if (embedded) options.wasmBinary = base64Bytes(embedded.wasm);
    const [M] = await Promise.all([createSmekalka(options), loadFonts()]);
    api = wrap(M);
    if (window.smkReaders) window.smkReaders.attach(api, page);

    document.addEventListener('pointerdown', onPointerDown);
    document.addEventListener('pointerup', onPointerUp);
    document.addEventListener('pointermove', onPointerMove);
    document.addEventListener('pointercancel', onPointerCancel);
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('keyup', onKeyUp);
    document.addEventListener('focusin', onFocusIn);
    document.addEventListener('focusout', onFocusOut);
    document.addEventListener('contextmenu', (e) => e.preventDefault());
    document.addEventListener('selectstart', (e) => { if (!(e.target instanceof HTMLInputElement)) e.preventDefault(); });
    document.addEventListener('dblclick', (e) => e.preventDefault());
    window.addEventListener('resize', () => { fit(); });
    document.getElementById('again').addEventListener('click', playAgain);

    api.start();
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    // Once the menu is painted, every other picture is fetched and decoded, so that a screen opens
    // whole in its first frame.
    setTimeout(preload, 0);
  }

  const preloaded = [];
  function preload() {
    for (const path of JSON.parse(api.pictures())) {
      const img = new Image();
      img.src = pictureUrl(path);
      if (img.decode) img.decode().catch(() => {});
      preloaded.push(img);
    }
  }

  const ready = start();

  // For tests and tools: what the program shows and holds, read back from it.
  window.smk = {
    ready,
    screen() {
      if (!api || page.ended) return '';
      const i = api.shown();
      return i >= 0 ? page.screens[i].desc.name : '';
    },
    state(name) {
      if (!api) return [];
      const i = name ? api.screenIndex(name) : api.shown();
      return i >= 0 ? JSON.parse(api.state(i)) : [];
    },
  };

  // Served over http(s), the site keeps working offline through its service worker.
  // (The site that has one names its manifest.)
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol) && !embedded &&
      document.querySelector('link[rel="manifest"]')) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    });
  }
})();
