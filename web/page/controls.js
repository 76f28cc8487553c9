// The controls: each button, form, link and key of the page bound to the
// controller's action, working from the view's elements (looked up once,
// elements.js). Keys: in the Trace the arrows, Home, End and the page keys
// choose a row; anywhere but a field Home, Left, Right and End step and K
// plays; in a field Page Up and Page Down step; P switches the projector
// view and Esc leaves it; in that view a presenter's keys (presenter.js).

import { pageBase } from './elements.js';
import { presenterKey } from './presenter.js';
import * as present from './present.js';

/**
 * Each control of the view to its action of the controller.
 * @param {import('./controller.js').Controller} controller
 * @param {import('./view.js').View} view
 * @param {import('./texts.js').Catalogues} catalogues
 */
export function bindControls(controller, view, catalogues) {
    const { elements } = view;
    /** The words of the language the page speaks. */
    const texts = () => catalogues.textsIn(controller.state.language);
    /** @param {HTMLElement} element @param {string} event @param {(event: Event) => void} handler */
    const on = (element, event, handler) => element.addEventListener(event, handler);
    /** @param {HTMLElement} form @param {(event: Event) => void} handler */
    const onSubmit = (form, handler) => on(form, 'submit', (event) => {
        event.preventDefault();
        handler(event);
    });
    onSubmit(elements.newForm, () => controller.newQueue(elements.capacity.value));
    onSubmit(elements.putForm, () => controller.put(elements.value.value));
    on(elements.get, 'click', () => controller.get());
    on(elements.print, 'click', () => controller.print());
    on(elements.undo, 'click', () => controller.undo());
    on(elements.demonstration, 'click', () => controller.openDemonstration());
    on(elements.play, 'click', () => controller.play());
    on(elements.stepButtons.first, 'click', () => controller.first());
    on(elements.stepButtons.back, 'click', () => controller.back());
    on(elements.stepButtons.forward, 'click', () => controller.forward());
    on(elements.stepButtons.last, 'click', () => controller.last());
    on(elements.capacity, 'input', () => view.drawCapacityHint(controller.state));
    on(elements.projector, 'click', () => controller.setProjector(!controller.state.projector));
    on(elements.zoom, 'click', () => controller.setZoom(!controller.state.zoom));
    on(elements.practise, 'click', () => controller.setPractice(!controller.state.practice.on));
    onSubmit(elements.prediction, () => controller.check((name) => predicted(elements, name)));
    on(elements.predictionCancel, 'click', () => controller.cancelPrediction());
    on(elements.nextPrediction, 'click', () => controller.nextQuestion());
    on(elements.backToQuestion, 'click', () => controller.backToQuestion());
    on(elements.classVote, 'click', () => controller.setVote(!controller.state.practice.vote));
    on(elements.codeToggle, 'click', () => controller.setLessonCode(!controller.state.lessonCode));
    on(elements.copy, 'click', () => {
        controller.flushAddress();
        const command = present.command(controller.state);
        view.copyText(texts(), command, { shownIn: elements.command, note: elements.commandCopied, selectedNote: texts().say('operations.command-selected', { text: command }) });
    });
    on(elements.copyExercise, 'click', () => controller.openCopyForm());
    on(elements.exerciseFormCancel, 'click', () => controller.closeCopyForm());
    onSubmit(elements.exerciseForm, () => {
        const fragment = controller.makeExerciseLink({ title: elements.exerciseTitle.value, prompt: elements.exercisePromptText.value });
        if (fragment === null) return;
        const link = `${pageBase()}#${fragment}`;
        elements.exerciseLink.textContent = link;
        // A link to a file opens only where that file is.
        const { say } = texts();
        const more = location.protocol === 'file:' ? say('practice.link-local') : '';
        view.copyText(texts(), link, { shownIn: elements.exerciseLink, note: elements.exerciseCopied, selectedNote: say('practice.link-selected', { text: link }), more });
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
    document.addEventListener('keydown', (event) => onPresenterKey(controller, elements, event));
    document.addEventListener('keydown', (event) => onStepKey(controller, event));
    document.addEventListener('keydown', (event) => onKeyInPage(controller, event));
    window.addEventListener('hashchange', () => controller.follow(location.hash.replace(/^#/, '')));
    // The address is written before the page is left or hidden.
    window.addEventListener('pagehide', () => controller.flushAddress());
    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') controller.flushAddress();
    });
}

/**
 * A field of the prediction form, or the outcome chosen ('' for none).
 * @param {import('./view.js').View['elements']} elements
 * @param {string} name
 */
function predicted(elements, name) {
    if (name === 'outcome') {
        const chosen = elements.prediction.querySelector('input[name="outcome"]:checked');
        return chosen instanceof HTMLInputElement ? chosen.value : '';
    }
    return elements.predictFields[name]?.value ?? '';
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

// A presenter's keys in the projector view (presenter.js).
/**
 * @param {import('./controller.js').Controller} controller
 * @param {import('./view.js').View['elements']} elements
 * @param {KeyboardEvent} event
 */
function onPresenterKey(controller, elements, event) {
    // A box that scrolls (the exercise's summary) keeps its page keys.
    const inBox = event.target instanceof Element && event.target.closest('[role="region"]') !== null;
    if (event.defaultPrevented || withModifier(event) || inBox) return;
    if (presenterKey(controller, event.key, { inField: inField(event), read: (name) => predicted(elements, name) })) event.preventDefault();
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
