// The view: the page's parts composed. Each part (the Trace, the ring,
// practice, the exercises, the language) has a module of its own that
// draws it from the state; render() draws a state, changing only what
// changed since the state drawn last, and the messages, the stepper, the
// operations' controls and the status line. Everything drawn comes from
// the state and the catalogue of its language (present.js words it);
// nothing of the state is kept here but what was drawn last. A new
// language draws every text again, the template's too, and leaves what
// the learner typed, the focus and the scroll alone. Texts are set with
// textContent only.

import { byId, exerciseEnded, findElements, isolated } from './elements.js';
import { createExercisesView } from './exercises-view.js';
import { createLanguageView } from './language-view.js';
import { createPracticeView } from './practice-view.js';
import * as present from './present.js';
import { createRingView } from './ring-view.js';
import { canUndo, newestStep } from './state.js';
import { createTraceView } from './trace-view.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./texts.js').Texts} Texts */
/** @typedef {import('./texts.js').Catalogues} Catalogues */
/** @typedef {import('./engine.js').Refusal} Refusal */
/** @typedef {import('./present.js').RuleMotions} RuleMotions */

/**
 * What the page's build gives it of rules.json: each rule's motion and
 * slips, print's slips, and which rule marks each line of put's and get's
 * code and each piece of their account.
 * @typedef {import('./teach.js').Slips & { rules: RuleMotions, marks: import('./why.js').RuleMarks }} RuleData
 */

/**
 * What each part of the view is given: the page's elements, the
 * catalogues, the words of a state's language (textsOf), the rules' data,
 * whether the system asks for reduced motion, and the state drawn last.
 * @typedef {{ elements: ReturnType<typeof findElements>, catalogues: Catalogues, textsOf: (state: PageState) => Texts,
 *   ruleData: RuleData, reducedMotion: { matches: boolean }, drawn: () => PageState | null }} ViewContext
 */

/** The controls that wait for the engine (Undo's state is the render's). */
const controlIds = ['capacity', 'new-queue', 'value', 'put', 'get', 'print', 'demonstration', 'copy', 'practise'];

// ---- Messages: what the engine refused, worded from the catalogue.

// The word refused, as typed: set apart, so that a word of a
// right-to-left script keeps its place in the sentence, and its control
// characters shown by their pictures.
/** @param {Texts} texts @param {Refusal} refusal */
function typedWord({ sayParts }, { word = '', cut = false }) {
    const element = isolated(word);
    element.className = 'typed';
    return cut ? sayParts('messages.word-cut', { word: [element] }) : [element];
}

// A refusal in the catalogue's words, as parts; and the word the link
// likely meant, when the engine knows one.
/** @param {Texts} texts @param {Refusal} refusal */
function refusalWords(texts, refusal) {
    const said = texts.fill(texts.refusalTemplate(refusal.kind, refusal.from), { ...refusal, word: 'word' in refusal ? typedWord(texts, refusal) : [] });
    if (!refusal.meant) return said;
    const meant = isolated(refusal.meant);
    meant.className = 'typed';
    return [...said, ' ', ...texts.sayParts('messages.meant', { meant: [meant] })];
}

// What the alert says of a refusal; a link's says that nothing of it was
// loaded, and which queue is shown instead: the learner's, or the page's
// fresh one when the link it opened with was refused.
/** @param {Texts} texts @param {{ refusal: Refusal, capacity: number, fresh?: boolean }} message */
function refusalMessage(texts, { refusal, capacity, fresh }) {
    const { say, sayParts } = texts;
    const said = refusalWords(texts, refusal);
    const lead = document.createElement('strong');
    lead.textContent = say('messages.lead');
    if (refusal.from !== 'link') return [lead, ' ', ...said];
    const values = { refusal: said, capacity };
    return [lead, ' ', ...(fresh ? sayParts('messages.link-refused-fresh', values) : sayParts('messages.link-refused', values))];
}

/**
 * @param {Catalogues} catalogues  the page's words, each state drawn in those of its language
 * @param {RuleData} ruleData  each rule's motion and slips and the marks of the code, from rules.json
 * @param {{ matches: boolean }} reducedMotion  whether the system asks for reduced motion
 * @param {string} version  the version the template's texts name
 */
export function createView(catalogues, ruleData, reducedMotion, version) {
    const { rules } = ruleData;
    const elements = findElements();
    /** @type {PageState | null} */
    let drawn = null; // the state drawn last
    /** @param {PageState} state */
    const textsOf = (state) => catalogues.textsIn(state.language);
    /** @type {ViewContext} */
    const context = { elements, catalogues, textsOf, ruleData, reducedMotion, drawn: () => drawn };

    const traceView = createTraceView(context);
    const ringView = createRingView(context);
    const exercisesView = createExercisesView(context, refusalWords);
    const practiceView = createPracticeView(context, { shownExercise: exercisesView.shownExercise, keepRingInView: ringView.keepRingInView });
    const languageView = createLanguageView(context, version, exercisesView.drawExercises);
    /** @param {(fragment: string) => void} choose */
    const bindExercises = (choose) => exercisesView.bindExercises(choose, languageView.drawnLanguage());
    const { drawLines, relabelOutput, markSelection } = traceView;
    const { drawRing, ringUnfit, keepRingInView } = ringView;
    const { drawRunningExercise, drawCopyForm } = exercisesView;
    const { drawPractice, heardVerdict } = practiceView;
    const { showLanguage, drawLanguageLinks } = languageView;

    // ---- The whole page.

    /**
     * Draws `state`, changing only what differs from the state drawn last.
     * @param {PageState} state
     */
    function render(state) {
        if (state.session === null) return;
        const previous = drawn;
        const relabel = state.language !== languageView.drawnLanguage();
        if (relabel) showLanguage(state.language);
        drawModes(state);
        // The projector view opens on the ring, wherever the page was scrolled to.
        if (previous !== null && state.projector && !previous.projector) keepRingInView();
        if (relabel || previous?.message !== state.message) {
            elements.message.replaceChildren(...(state.message ? refusalMessage(textsOf(state), state.message) : []));
        }
        drawStep(state, previous, relabel);
        drawStepper(state);
        drawOperations(state, previous, relabel);
        drawPractice(state, relabel);
        drawCopyForm(state, relabel);
        drawRunningExercise(state, relabel);
        drawStatus(state, previous);
        // Whether the address shows the state yet (it is written when the
        // page is idle), for whoever reads the address; once it does, the
        // links to the other languages are the address in them.
        elements.body.dataset.address = state.address.written ? 'written' : 'pending';
        if (relabel || (state.address.written && !previous?.address.written)) drawLanguageLinks(state);
        drawn = state;
    }

    // The step in view: the Trace's and Program output's lines, the ring
    // (drawn again only when what it shows or its box changed), and the
    // step's row marked and scrolled to, after every change, since a change
    // of mode can move the Trace's box.
    /** @param {PageState} state @param {PageState | null} previous @param {boolean} relabel */
    function drawStep(state, previous, relabel) {
        if (previous?.lines !== state.lines) drawLines(state);
        if (relabel) relabelOutput(state);
        const moved = previous?.row !== state.row || previous?.step !== state.step || previous?.session !== state.session;
        const changed = relabel || moved || previous?.zoom !== state.zoom || previous?.projector !== state.projector;
        if (changed || ringUnfit(state)) drawRing(state, relabel, changed);
        markSelection(state.step);
    }

    // The stepper: the step count, the step buttons and Play, and the notes
    // of an earlier step in view and of steps set aside or brought back.
    /** @param {PageState} state */
    function drawStepper(state) {
        const texts = textsOf(state);
        const { say } = texts;
        const last = newestStep(state);
        elements.stepCount.textContent = present.stepCount(texts, state);
        elements.stepButtons.first.toggleAttribute('disabled', state.step === 0);
        elements.stepButtons.back.toggleAttribute('disabled', state.step === 0);
        elements.stepButtons.forward.toggleAttribute('disabled', state.step === last);
        elements.stepButtons.last.toggleAttribute('disabled', state.step === last);
        elements.play.disabled = last === 0;
        elements.play.textContent = state.playing ? say('stepper.pause') : say('stepper.play');
        const viewing = present.viewingNote(texts, state);
        elements.viewing.hidden = viewing === '';
        elements.viewing.textContent = viewing;
        elements.stepNote.textContent = present.stepNote(texts, state);
    }

    /**
     * Whether the engine's limits are the same as those drawn: each answer
     * brings them anew, so they are compared by value.
     * @param {import('./engine.js').Limits | undefined} drawnLimits @param {import('./engine.js').Limits} limits
     */
    const sameLimits = (drawnLimits, limits) => drawnLimits !== undefined
        && Object.keys(limits).every((name) => drawnLimits[name] === limits[name]);

    // The operations' controls: the command, Undo, Copy as exercise, and the
    // hints of Capacity and Value (a new session's capacity in its field).
    /** @param {PageState} state @param {PageState | null} previous @param {boolean} relabel */
    function drawOperations(state, previous, relabel) {
        const session = /** @type {import('./engine.js').Answer} */ (state.session);
        const texts = textsOf(state);
        if (relabel || previous?.operations !== state.operations || previous?.session !== session) {
            elements.command.textContent = present.shownCommand(texts, state);
            // "Copied" said of the command before is no longer true.
            elements.commandCopied.hidden = true;
        }
        elements.undo.disabled = !canUndo(state);
        elements.copyExercise.disabled = state.operations.length === 0;
        if (relabel || !sameLimits(previous?.session?.limits, session.limits)) {
            const { smallestValue, largestValue } = session.limits;
            elements.valueHint.textContent = texts.say('operations.value-hint', { smallest: smallestValue, largest: largestValue });
        }
        if (session.reset && (previous?.session?.capacity !== session.capacity || previous?.session?.reset !== session.reset)) {
            elements.capacity.value = String(session.capacity);
        }
        drawCapacityHint(state);
    }

    // The status line, which a screen reader hears: the news of the step,
    // or of a verdict.
    /** @param {PageState} state @param {PageState | null} previous */
    function drawStatus(state, previous) {
        if (state.status !== null && state.status !== previous?.status) {
            elements.status.textContent = statusText[state.status.kind](textsOf(state), state);
        }
        const { verdict } = state.practice;
        if (verdict !== null && verdict !== previous?.practice.verdict) elements.status.textContent = heardVerdict(textsOf(state), state.practice, verdict);
    }

    /** What the status line says of each kind of news. @type {Record<string, (texts: Texts, state: PageState) => string>} */
    const statusText = {
        step: (texts, state) => present.heardStep(texts, state, rules),
        played: ({ say }) => say('stepper.played'),
        'demonstration-ended': ({ say }) => say('stepper.demonstration-ended'),
        blanked: ({ say }) => say('ring.blanked'),
    };

    // The page's modes as classes of the body, which the style lays out,
    // set first, so that what is drawn after is placed as it will be seen.
    /** @param {PageState} state */
    function drawModes(state) {
        const { projector, blank, lessonCode, practice, operations } = state;
        const { say } = textsOf(state);
        const modes = { projector, blank, 'code-shown': lessonCode, begun: operations.length > 0 || practice.on, practising: practice.on, exercising: practice.exercise !== null,
            asking: practice.pending !== null, judged: practice.verdict !== null, ended: exerciseEnded(practice) };
        for (const [name, on] of Object.entries(modes)) elements.body.classList.toggle(name, on);
        elements.projector.setAttribute('aria-pressed', String(projector));
        elements.codeToggle.setAttribute('aria-expanded', String(lessonCode));
        elements.codeToggle.textContent = lessonCode ? say('verdict.hide-code') : say('verdict.show-code');
    }

    /** @param {PageState} state */
    function drawCapacityHint(state) {
        const { text, pending } = present.capacityHint(textsOf(state), state, elements.capacity.value);
        elements.capacityHint.textContent = text;
        elements.capacity.classList.toggle('pending', pending);
    }

    /** The controls on, once the engine is ready. */
    function ready() {
        for (const id of controlIds) byId(id).removeAttribute('disabled');
        elements.body.dataset.ready = 'true';
    }
    /**
     * `text` to the clipboard, said in `texts`, and `note` says so where it
     * was asked for, with `more` after it (what the reader should know of
     * the text); without clipboard access (some browsers from file://)
     * `shownIn`, which shows it in full, is selected for the keyboard to
     * copy, and `selectedNote` says so.
     * @param {Texts} texts
     * @param {string} text
     * @param {{ shownIn: HTMLElement, note: HTMLElement, selectedNote: string, more?: string }} where
     */
    async function copyText({ say }, text, { shownIn, note, selectedNote, more = '' }) {
        /** @param {string} said */
        const withMore = (said) => (more ? `${said} ${more}` : said);
        try {
            await navigator.clipboard.writeText(text);
            elements.status.textContent = withMore(say('operations.copied', { text }));
            note.textContent = withMore(say('operations.copied-note'));
        } catch {
            shownIn.textContent = text;
            const range = document.createRange();
            range.selectNodeContents(shownIn);
            getSelection()?.removeAllRanges();
            getSelection()?.addRange(range);
            elements.status.textContent = withMore(selectedNote);
            note.textContent = withMore(selectedNote);
        }
        note.hidden = false;
    }

    // A window resized (a screen turned, a projector's window) changes the
    // ring's box and the view's type: the drawing is made again for them.
    window.addEventListener('resize', () => {
        if (drawn !== null && ringUnfit(drawn)) drawRing(drawn, false, false);
    });

    return { elements, render, ready, bindExercises, showLanguage, copyText, drawCapacityHint };
}

/** @typedef {ReturnType<typeof createView>} View */
