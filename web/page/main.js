// The page's script: the engine (the project's C++ compiled to
// WebAssembly, createQueueEngine) is started, and what the user does is
// passed to the controller, which asks the engine and has the view draw
// what it answers. The modules, one concern each:
//   engine.js      the bridge to the engine
//   state.js       the page's state and the actions that change it
//   lines.js       which lines of the Trace and Program output are held
//   controller.js  the one owner of the state: the user's actions
//   present.js     what the page says of its state, as text
//   view.js        the elements, looked up once, and the render
//   ring.js        the ring's drawing, its labels and its motion
//   why.js         "Why it happened": the account and the code marked
//   practice.js    predictions, verdicts and exercises
//   teach.js       what a verdict teaches of each wrong answer
//   texts.js       the catalogues' texts

import { createController } from './controller.js';
import { connectEngine } from './engine.js';
import * as present from './present.js';
import { browserLanguage, createTexts } from './texts.js';
import { createView } from './view.js';

/** @param {string} id */
const jsonOf = (id) => JSON.parse(document.getElementById(id)?.textContent ?? 'null');

const { catalogues, version } = jsonOf('texts'); // one catalogue a language, English first
const texts = createTexts(catalogues);
const slips = jsonOf('rules'); // each rule's motion and slips, from rules.json
const { say } = texts;
const view = createView(texts, slips, window.matchMedia('(prefers-reduced-motion: reduce)'), version);
const { elements } = view;

// The page speaks the browser's language while the engine starts; the link,
// once the engine has read it, may name another.
const opening = browserLanguage(navigator.languages ?? [navigator.language], texts.languages);
if (opening !== texts.language) view.showLanguage(opening);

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
    bind(controller);
    view.bindExercises((fragment) => controller.open(fragment));
    controller.open(location.hash.replace(/^#/, ''));
    view.ready();
    performance.mark('ready');
}

/**
 * Each control to its action.
 * @param {import('./controller.js').Controller} controller
 */
function bind(controller) {
    /** @param {string} id @param {string} event @param {(event: Event) => void} handler */
    const on = (id, event, handler) => document.getElementById(id)?.addEventListener(event, handler);
    /** @param {string} id @param {(event: Event) => void} handler */
    const onSubmit = (id, handler) => on(id, 'submit', (event) => {
        event.preventDefault();
        handler(event);
    });
    onSubmit('new-form', () => controller.newQueue(elements.capacity.value));
    onSubmit('put-form', () => controller.put(elements.value.value));
    on('get', 'click', () => controller.get());
    on('print', 'click', () => controller.print());
    on('undo', 'click', () => controller.undo());
    on('demonstration', 'click', () => controller.openDemonstration());
    on('play', 'click', () => controller.play());
    on('first', 'click', () => controller.first());
    on('back', 'click', () => controller.back());
    on('forward', 'click', () => controller.forward());
    on('last', 'click', () => controller.last());
    on('capacity', 'input', () => view.drawCapacityHint(controller.state));
    on('projector', 'click', () => controller.setProjector(!controller.state.projector));
    on('zoom', 'click', () => controller.setZoom(!controller.state.zoom));
    on('practise', 'click', () => controller.setPractice(!controller.state.practice.on));
    onSubmit('prediction', () => controller.check(predicted));
    on('prediction-cancel', 'click', () => controller.cancelPrediction());
    on('next-prediction', 'click', () => controller.nextQuestion());
    on('back-to-question', 'click', () => controller.backToQuestion());
    on('class-vote', 'click', () => controller.setVote(!controller.state.practice.vote));
    on('copy', 'click', () => {
        controller.flushAddress();
        const command = present.command(controller.state);
        view.copyText(command, elements.command, say('operations.command-selected', { text: command }));
    });
    on('copy-exercise', 'click', () => controller.openCopyForm());
    on('exercise-form-cancel', 'click', () => controller.closeCopyForm());
    onSubmit('exercise-form', () => {
        const fragment = controller.makeExerciseLink({ title: elements.exerciseTitle.value, prompt: elements.exercisePromptText.value });
        if (fragment === null) return;
        const link = `${location.href.replace(/#.*$/, '')}#${fragment}`;
        elements.exerciseLink.textContent = link;
        view.copyText(link, elements.exerciseLink, say('practice.link-selected', { text: link }));
    });
    // A language chosen keeps the scenario, the step in view and an
    // exercise's progress; its link, opened elsewhere, opens the page in it.
    elements.languages.addEventListener('click', (event) => {
        const link = event.target instanceof Element ? event.target.closest('a[data-language]') : null;
        if (!(link instanceof HTMLAnchorElement) || (event instanceof MouseEvent && (withModifier(event) || event.shiftKey))) return;
        event.preventDefault();
        controller.setLanguage(link.dataset.language ?? '');
    });
    elements.trace.addEventListener('click', (event) => {
        const line = event.target instanceof Element ? event.target.closest('[data-row]') : null;
        if (line instanceof HTMLElement) controller.stepTo(Number(line.dataset.row));
    });
    elements.trace.addEventListener('keydown', (event) => onKeyInTrace(controller, event));
    document.addEventListener('keydown', (event) => onStepKey(controller, event));
    document.addEventListener('keydown', (event) => onKeyInPage(controller, event));
    window.addEventListener('hashchange', () => controller.follow(location.hash.replace(/^#/, '')));
    // The address is written before the page is left or hidden.
    window.addEventListener('pagehide', () => controller.flushAddress());
    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') controller.flushAddress();
    });
}

/** A field of the prediction form, or the outcome chosen ('' for none). @param {string} name */
function predicted(name) {
    if (name === 'outcome') {
        const chosen = elements.prediction.querySelector('input[name="outcome"]:checked');
        return chosen instanceof HTMLInputElement ? chosen.value : '';
    }
    const field = document.getElementById(`predict-${name}`);
    return field instanceof HTMLInputElement ? field.value : '';
}

/** Whether a key goes to a field (or a list), which keeps it. @param {KeyboardEvent} event */
const inField = (event) => event.target instanceof Element && event.target.closest('input, select, textarea') !== null;

/** @param {KeyboardEvent | MouseEvent} event */
const withModifier = (event) => event.altKey || event.ctrlKey || event.metaKey;

// In the Trace the arrow keys, Home, End and the page keys choose a row.
/** @param {import('./controller.js').Controller} controller @param {KeyboardEvent} event */
function onKeyInTrace(controller, event) {
    const { step } = controller.state;
    /** @type {Record<string, number>} */
    const moves = { ArrowUp: step - 1, ArrowDown: step + 1, Home: 0, End: Number.MAX_SAFE_INTEGER, PageUp: step - 10, PageDown: step + 10 };
    if (!(event.key in moves)) return;
    event.preventDefault();
    controller.stepTo(moves[event.key]);
}

// Anywhere but a text field or a list: Home, Left, Right and End step,
// K plays or pauses. In a field, which keeps its letters and arrows, Page
// Up and Page Down step back and forward.
/** @param {import('./controller.js').Controller} controller @param {KeyboardEvent} event */
function onStepKey(controller, event) {
    if (event.defaultPrevented || withModifier(event)) return;
    if (inField(event)) {
        /** @type {Record<string, () => void>} */
        const inFields = { PageUp: controller.back, PageDown: controller.forward };
        if (!(event.key in inFields)) return;
        event.preventDefault();
        inFields[event.key]();
        return;
    }
    /** @type {Record<string, () => void>} */
    const moves = { Home: controller.first, ArrowLeft: controller.back, ArrowRight: controller.forward, End: controller.last };
    if (event.key in moves) {
        event.preventDefault();
        moves[event.key]();
    } else if (event.key === 'k' || event.key === 'K') {
        event.preventDefault();
        controller.play();
    }
}

// P switches the projector view, Esc leaves it, Esc in a field too (which
// keeps P as a letter it may need).
/** @param {import('./controller.js').Controller} controller @param {KeyboardEvent} event */
function onKeyInPage(controller, event) {
    if (withModifier(event)) return;
    const { projector } = controller.state;
    if (inField(event) && event.key !== 'Escape') return;
    if (event.key === 'p' || event.key === 'P') controller.setProjector(!projector);
    else if (event.key === 'Escape' && projector) controller.setProjector(false);
    else return;
    event.preventDefault();
}

/** @type {any} */ (window).createQueueEngine().then((/** @type {any} */ module) => start(connectEngine(module)));
