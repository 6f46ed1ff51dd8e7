// SPDX-License-Identifier: GPL-3.0-or-later
// The voice, for a child who cannot read yet: off unless asked for (?voice=1 in the address, or the
// speaker switch in the page's margin), it speaks the words the program says (Host::say) through the
// browser's speech synthesis in a Russian voice, a local one where there is one. New words cut off
// the last; empty words only stop it. Where the browser has no Russian voice it says so once in the
// margin and stays silent. Nothing is stored.
'use strict';

(function () {
  const synth = window.speechSynthesis || null;
  const params = new URLSearchParams(location.search);
  let on = params.get('voice') === '1';
  let voices = null;       // the browser's voices, once it has listed them
  let pending = null;      // words waiting for the list of voices
  let waiting = null;      // the timer that gives up waiting for it
  let told = false;        // the margin has said there is no Russian voice
  let toggle = null;

  const kNoVoice = 'Без голоса: в этом браузере нет русского голоса';
  const kSwitch = 'Голос';

  // A Russian voice, a local one first, then one for Russia, then the browser's default.
  function russian(list) {
    const score = (v) => (v.localService ? 4 : 0) + (/^ru[-_]ru$/i.test(v.lang) ? 2 : 0) + (v.default ? 1 : 0);
    const ru = list.filter((v) => /^ru([-_]|$)/i.test(v.lang || ''));
    ru.sort((a, b) => score(b) - score(a));
    return ru[0] || null;
  }

  function listed() {
    if (!synth) return [];
    const list = synth.getVoices();
    return list && list.length ? list : null;
  }

  function noVoice() {
    if (told) return;
    told = true;
    const note = document.createElement('p');
    note.id = 'voice-note';
    note.textContent = kNoVoice;
    document.body.appendChild(note);
    placeSoon();
  }

  function speak(words) {
    if (!synth) return noVoice();
    synth.cancel();
    if (!words) return;
    const voice = russian(voices || []);
    if (!voice) return noVoice();
    const u = new SpeechSynthesisUtterance(words);
    u.voice = voice;
    u.lang = voice.lang;
    synth.speak(u);
  }

  // The browser may list its voices only a moment after the page opens.
  function voicesCame() {
    const list = listed();
    if (!list) return;
    voices = list;
    if (waiting) clearTimeout(waiting);
    waiting = null;
    if (pending !== null) {
      const words = pending;
      pending = null;
      if (on) speak(words);
    }
  }

  function say(words) {
    placeSoon();  // a screen was shown, or the program answered: the screen may have moved
    if (!on) return;
    if (voices || !synth) return speak(words);
    voicesCame();
    if (voices) return speak(words);
    pending = words;
    if (!waiting) {
      waiting = setTimeout(() => {
        waiting = null;
        voices = listed() || [];
        const w = pending;
        pending = null;
        if (on && w !== null) speak(w);
      }, 1500);
    }
  }

  // The switch and the note stay in the margin beside the screen: the wider of the right and the bottom
  // margins holds them (where the window leaves none, the switch covers the screen's corner).
  function place() {
    const stage = document.getElementById('stage');
    if (!toggle || !stage) return;
    const r = stage.getBoundingClientRect();
    const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
    const right = vw - r.right, bottom = vh - r.bottom, size = 40, gap = 8;
    const note = document.getElementById('voice-note');
    const side = stage.hidden || right >= bottom;
    toggle.style.right = px(gap);
    toggle.style.bottom = px(gap);
    if (!note) return;
    if (side) {
      // Above the switch, as wide as the margin.
      note.style.right = px(gap);
      note.style.bottom = px(2 * gap + size);
      note.style.maxWidth = px(Math.max(right - 2 * gap, 120));
    } else {
      // Left of the switch, in the bottom margin.
      note.style.right = px(2 * gap + size);
      note.style.bottom = px(gap);
      note.style.maxWidth = px(Math.max(vw - 3 * gap - size, 120));
    }
  }

  function px(v) { return v + 'px'; }

  function placeSoon() { requestAnimationFrame(place); }

  function setOn(now) {
    on = now;
    toggle.setAttribute('aria-pressed', on ? 'true' : 'false');
    if (!on) {
      pending = null;
      if (synth) synth.cancel();
    }
  }

  function makeSwitch() {
    toggle = document.createElement('button');
    toggle.type = 'button';
    toggle.id = 'speaker';
    toggle.setAttribute('aria-label', kSwitch);
    toggle.tabIndex = -1;
    toggle.innerHTML =
      '<svg viewBox="0 0 24 24" aria-hidden="true" focusable="false">' +
      '<path d="M3 9h4l5-4v14l-5-4H3z" fill="currentColor"/>' +
      '<path class="waves" d="M15 8.5a5 5 0 0 1 0 7M17.5 6a8.5 8.5 0 0 1 0 12" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round"/>' +
      '<path class="off" d="M15.5 9.5l5 5m0-5l-5 5" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round"/>' +
      '</svg>';
    // The switch takes the press itself: nothing of it reaches the screen beneath.
    toggle.addEventListener('pointerdown', (e) => { e.stopPropagation(); e.preventDefault(); });
    toggle.addEventListener('pointerup', (e) => e.stopPropagation());
    toggle.addEventListener('click', () => setOn(!on));
    document.body.appendChild(toggle);
    setOn(on);
  }

  if (synth && synth.addEventListener) synth.addEventListener('voiceschanged', voicesCame);
  window.addEventListener('resize', placeSoon);
  if (document.body) makeSwitch();
  else document.addEventListener('DOMContentLoaded', makeSwitch);

  window.smkVoice = { say };
})();
