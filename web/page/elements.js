// The page's elements, looked up once (a missing one fails at once, by its
// id), and the helpers every part of the view draws with: an exercise's
// end, a text from outside set apart with its control characters shown.

import { questionNames } from './practice.js';

/** @typedef {import('./state.js').PageState} PageState */

/**
 * Whether an exercise has ended: its last question judged, the verdict and
 * the summary in view.
 * @param {PageState['practice']} practice
 */
export const exerciseEnded = ({ exercise, verdict }) => exercise !== null && verdict !== null && exercise.next >= exercise.practice.length;

/**
 * A text from outside the page (a typed word, a link's title or prompt)
 * with its control characters shown, not obeyed: C0 and DEL by their
 * pictures (a tab as U+2409, DEL as U+2421), C1, which has none, as U+FFFD.
 * @param {string} text
 */
export const withControlPictures = (text) => text.replace(/\p{Cc}/gu, (character) => {
    const code = character.charCodeAt(0);
    if (code < 0x20) return String.fromCharCode(0x2400 + code);
    return code === 0x7f ? '\u2421' : '\ufffd';
});

/**
 * A text from outside the page set apart in a sentence of its own, so that
 * a right-to-left script or a direction override in it keeps to itself.
 * @param {string} text
 */
export function isolated(text) {
    const element = document.createElement('bdi');
    element.textContent = withControlPictures(text);
    return element;
}

/** @param {string} id */
export function byId(id) {
    const element = document.getElementById(id);
    if (element === null) throw new Error(`the page has no element #${id}`);
    return element;
}

/**
 * The elements of `selector` inside #id, in the document's order.
 * @param {string} id @param {string} selector
 * @returns {HTMLElement[]}
 */
const within = (id, selector) => /** @type {HTMLElement[]} */ ([...byId(id).querySelectorAll(selector)]);

/** The page's address without its fragment. */
export const pageBase = () => location.href.replace(/#.*$/, '');

/** Every element the view draws in or reads the controls from. */
export function findElements() {
    return {
        body: document.body,
        capacity: /** @type {HTMLInputElement} */ (byId('capacity')),
        capacityHint: byId('capacity-hint'),
        value: /** @type {HTMLInputElement} */ (byId('value')),
        valueHint: byId('value-hint'),
        message: byId('message'),
        undo: /** @type {HTMLButtonElement} */ (byId('undo')),
        command: byId('command'),
        commandCopied: byId('command-copied'),
        copyExercise: /** @type {HTMLButtonElement} */ (byId('copy-exercise')),
        exerciseLink: byId('exercise-link'),
        exerciseCopied: byId('exercise-copied'),
        exerciseList: byId('exercise-list'),
        exercises: /** @type {HTMLDetailsElement} */ (document.querySelector('details.exercises')),
        exerciseForm: byId('exercise-form'),
        exerciseTitle: /** @type {HTMLInputElement} */ (byId('exercise-title')),
        exerciseTitleHint: byId('exercise-title-hint'),
        exercisePromptText: /** @type {HTMLTextAreaElement} */ (byId('exercise-prompt-text')),
        exercisePromptHint: byId('exercise-prompt-hint'),
        exerciseFormProblem: byId('exercise-form-problem'),
        practise: byId('practise'),
        classVote: byId('class-vote'),
        exercisePrompt: byId('exercise-prompt'),
        score: byId('practice-score'),
        prediction: /** @type {HTMLFormElement} */ (byId('prediction')),
        predictionLegend: byId('prediction-legend'),
        predictionProblem: byId('prediction-problem'),
        voteHint: byId('vote-hint'),
        check: byId('check'),
        backToQuestion: byId('back-to-question'),
        verdict: byId('verdict'),
        verdictCaption: byId('verdict-caption'),
        verdictBody: byId('verdict-body'),
        verdictRule: byId('verdict-rule'),
        verdictLesson: byId('verdict-lesson'),
        codeToggle: byId('code-toggle'),
        exerciseEnd: byId('exercise-end'),
        exerciseSummary: byId('exercise-summary'),
        exerciseSummaryBody: byId('exercise-summary-body'),
        nextPrediction: /** @type {HTMLButtonElement} */ (byId('next-prediction')),
        projector: byId('projector'),
        zoom: byId('zoom'),
        caption: byId('ring-caption'),
        why: byId('why'),
        ring: byId('ring'),
        ringHead: /** @type {HTMLElement} */ (document.querySelector('.ring-head')),
        stepButtons: { first: byId('first'), back: byId('back'), forward: byId('forward'), last: byId('last') },
        play: /** @type {HTMLButtonElement} */ (byId('play')),
        pace: /** @type {HTMLSelectElement} */ (byId('pace')),
        stepCount: byId('step-count'),
        viewing: byId('viewing'),
        stepNote: byId('step-note'),
        slotsCaption: byId('slots-caption'),
        slotsBody: byId('slots-body'),
        trace: byId('trace'),
        output: byId('output'),
        status: byId('status'),
        // The pieces of put's and get's account and the lines of their code,
        // in the order of their marks (why.js).
        accountParts: { put: within('put-account', '.account-part'), get: within('get-account', '.account-part') },
        codeLines: { put: within('put-source', '.code-line'), get: within('get-source', '.code-line') },
        putFigure: byId('put-figure'),
        getFigure: byId('get-figure'),
        languages: byId('languages'),
        startHere: /** @type {HTMLAnchorElement} */ (byId('start-here')),
        /** @type {Record<string, HTMLElement>} */
        predictParts: Object.fromEntries(questionNames.map((name) => [name, byId(`predict-${name}-part`)])),
        /** @type {Record<string, HTMLInputElement>} the fields of the numbers asked */
        predictFields: Object.fromEntries(questionNames.filter((name) => name !== 'outcome')
            .map((name) => [name, /** @type {HTMLInputElement} */ (byId(`predict-${name}`))])),
        newForm: byId('new-form'),
        putForm: byId('put-form'),
        get: byId('get'),
        print: byId('print'),
        demonstration: byId('demonstration'),
        predictionCancel: byId('prediction-cancel'),
        copy: byId('copy'),
        exerciseFormCancel: byId('exercise-form-cancel'),
    };
}
