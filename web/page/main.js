// The page's script: the engine (the project's C++ compiled to
// WebAssembly, createQueueEngine) is started, and what the user does is
// passed to the controller, which asks the engine and has the view draw
// what it answers. The modules, one concern each:
//   engine.js      the bridge to the engine
//   state.js       the page's state and the actions that change it
//   lines.js       which lines of the Trace and Program output are held
//   controller.js  the one owner of the state: the user's actions
//   present.js     what the page says of its state, as text
//   link.js        the one writer of links: the address, an exercise's link
//   view.js        the render, composing the parts of the page:
//     elements.js        the elements, looked up once
//     trace-view.js      the Trace and Program output
//     ring-view.js       the ring, its caption, its slots' table, the zoom
//     practice-view.js   the score, the question and its form
//     verdict-view.js    the verdict, its lesson, Next, the summary
//     exercises-view.js  the exercises' links and Copy as exercise
//     language-view.js   the template's texts and the language links
//   ring.js        the ring's drawing, its labels and its motion
//   ring-layout.js the ring's geometry, with no document
//   why.js         "Why it happened": the account and the code marked
//   practice.js    predictions and verdicts
//   exercises.js   the page's own exercises
//   teach.js       what a verdict teaches of each wrong answer
//   texts.js       the catalogues' texts
//   controls.js    each control and key bound to the controller
//   presenter.js   a presenter's keys in the projector view
// start.js and payload.js, which unpack the page and run this script, are a
// script of their own.

import { bindControls } from './controls.js';
import { createController } from './controller.js';
import { connectEngine } from './engine.js';
import { browserLanguage, createCatalogues } from './texts.js';
import { createView } from './view.js';

/** @param {string} id */
const jsonOf = (id) => JSON.parse(document.getElementById(id)?.textContent ?? 'null');

const { catalogues, version } = jsonOf('texts'); // one catalogue a language, English first
const texts = createCatalogues(catalogues);
const ruleData = jsonOf('rules'); // each rule's motion and slips, and the marks of the code, from rules.json
const view = createView(texts, ruleData, window.matchMedia('(prefers-reduced-motion: reduce)'), version);
const { elements } = view;

// The page speaks the browser's language while the engine starts; the link,
// once the engine has read it, may name another.
const opening = browserLanguage(navigator.languages ?? [navigator.language], texts.languages);
if (opening !== texts.languages[0]) view.showLanguage(opening);

/** @param {import('./engine.js').Engine} engine */
function start(engine) {
    const controller = createController({
        engine,
        language: opening,
        render: view.render,
        timers: { set: (run, milliseconds) => window.setTimeout(run, milliseconds), clear: (timer) => window.clearTimeout(timer) },
        pace: () => Number(elements.pace.value),
        writeAddress: (mode, fragment) => {
            if (mode === 'push') history.pushState(null, '', `#${fragment}`);
            else if (mode === 'back') history.back();
            else history.replaceState(null, '', `#${fragment}`);
        },
        whenIdle: (run) => (window.requestIdleCallback ? window.requestIdleCallback(run, { timeout: 200 }) : window.setTimeout(run, 50)),
    });
    bindControls(controller, view, texts);
    view.bindExercises((fragment) => controller.open(fragment));
    controller.open(location.hash.replace(/^#/, ''));
    view.ready();
    performance.mark('ready');
}

// The engine, which the page's start (start.js) started before it ran this script.
/** @type {any} */ (window).queueEngine.then((/** @type {any} */ module) => start(connectEngine(module)));
