// The page's one writer of links: the address after every change, an
// exercise's link (Copy as exercise, the page's own exercises) and the
// parts of one. The engine is their one reader (web/engine/link.cpp), and what it
// reads back is what the page stood on: the scenario, the language, the
// view, the step in view, practice, a class vote, an exercise's question,
// and each prediction made, so that a reload or a link opened elsewhere
// stands where the learner stood.

import { askedOf } from './practice.js';
import { newestStep, questionSetAside } from './state.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./practice.js').Verdict} Verdict */

/**
 * Every key the page writes in a link, by what it holds: the one list of
 * them here, which the engine's (queueLinkKeys) is checked against.
 */
export const linkKeys = {
    capacity: 'capacity', operations: 'ops', practice: 'practice', title: 'title', prompt: 'prompt', predicted: 'predicted',
    question: 'question', said: 'said', mode: 'mode', vote: 'vote', step: 'step', view: 'view', language: 'lang',
};

/** A part of a link: its key and its value, written as it stands. @param {keyof typeof linkKeys} name @param {string | number} value */
const part = (name, value) => `${linkKeys[name]}=${value}`;

const encoder = new TextEncoder();

/** Each text already written as a part of a link, by the text. @type {Map<string, string>} */
const parts = new Map();

/** The most texts `parts` keeps: far more than the different operations of any history. */
const partsKept = 4096;

/**
 * A text as a part of a link, as the engine's decodedPart reads it back:
 * its UTF-8 bytes (a lone surrogate as U+FFFD), a blank as +, and every
 * byte but a letter, a digit and - . _ ~ as %XX, punctuation too, so that
 * a mail or a chat that links the address keeps its last character. The
 * operations of a long history repeat few words, so each is written once
 * and then taken from `parts`: the address costs the same at every step.
 * @param {string} text
 */
export function linkPart(text) {
    const known = parts.get(text);
    if (known !== undefined) return known;
    let part = '';
    for (const byte of encoder.encode(text)) {
        const character = String.fromCharCode(byte);
        if (/[A-Za-z0-9._~-]/.test(character)) part += character;
        else if (character === ' ') part += '+';
        else part += `%${byte.toString(16).toUpperCase().padStart(2, '0')}`;
    }
    if (parts.size >= partsKept) parts.clear();
    parts.set(text, part);
    return part;
}

/** A list of operations as a link writes it: put+1,get. @param {string[]} list */
const wordsPart = (list) => list.map(linkPart).join(',');

/**
 * The operations' part of a link, kept for the last list written: an
 * operation added writes one word more, not the whole history again.
 * @type {{ list: string[], part: string }}
 */
let lastOperations = { list: [], part: '' };

/** @param {string[]} list */
function operationsPart(list) {
    const last = lastOperations;
    if (list === last.list) return last.part;
    const grown = list.length === last.list.length + 1 && last.list.every((words, index) => words === list[index]);
    const part = grown ? [last.part, linkPart(list[list.length - 1])].filter(Boolean).join(',') : wordsPart(list);
    lastOperations = { list, part };
    return part;
}

/**
 * An exercise, as its link holds it: the capacity, the operations run
 * first and those to predict, in the engine's words, and the title and the
 * prompt ('' for none).
 * @typedef {{ capacity: number, ops: string[], practice: string[], title: string, prompt: string }} ExerciseParts
 */

/**
 * The link of an exercise.
 * @param {ExerciseParts} exercise
 */
export function exerciseLink({ capacity, ops, practice, title, prompt }) {
    return [part('capacity', capacity), ops.length ? part('operations', wordsPart(ops)) : '', part('practice', wordsPart(practice)),
        title ? part('title', linkPart(title)) : '', prompt ? part('prompt', linkPart(prompt)) : ''].filter(Boolean).join('&');
}

/**
 * A link that opens the page in `language`.
 * @param {string} fragment  a link without its language
 * @param {string} language
 */
export const inLanguage = (fragment, language) => [fragment, part('language', language)].filter(Boolean).join('&');

/**
 * The link of an exercise of a scenario: the operations up to the step in
 * view as the scenario, those after it to predict; at the last step, all
 * of them from a fresh queue. The title and the prompt, without the blanks
 * round them.
 * @param {number} capacity
 * @param {string[]} operations  in the engine's words
 * @param {number} step
 * @param {{ title: string, prompt: string }} words  what the author wrote
 */
export function exerciseFragment(capacity, operations, step, { title, prompt }) {
    const [ops, practice] = step < operations.length
        ? [operations.slice(0, step), operations.slice(step)] : [[], operations];
    return exerciseLink({ capacity, ops, practice, title: title.trim(), prompt: prompt.trim() });
}

/**
 * The prediction a verdict judged, as a link writes it (the engine reads it
 * back, web/engine/prediction.h): each question's answer in askedOf's order,
 * separated by dots, empty when not said: done.2.0.2.3.
 * @param {Verdict} verdict
 */
export const predictionPart = ({ kind, marks }) => askedOf[kind]
    .map((name) => marks.find((mark) => mark.name === name)?.you ?? '').map(String).join('.');

/**
 * The parts of `link` whose keys are among `keys`, in the link's order.
 * @param {string} link @param {string[]} keys
 */
const partsWith = (link, keys) => link.split('&').filter((part) => keys.includes(part.split('=')[0])).join('&');

/** The keys of a link that make a scenario of an exercise. */
const scenarioKeys = [linkKeys.capacity, linkKeys.operations, linkKeys.practice];

/**
 * An exercise's own part of a link: its scenario, its title and its prompt,
 * as an exercise is known by it whatever was predicted so far, the view and
 * the language the page is in.
 * @param {string} link
 */
export const exercisePart = (link) => partsWith(link, [...scenarioKeys, linkKeys.title, linkKeys.prompt]);

/**
 * An exercise's own part of a link, with the capacity it was opened with
 * when the link names none (it then keeps the page's), so that its address
 * opens it as it was shown.
 * @param {string} link
 * @param {number} capacity
 */
export function exercisePartOf(link, capacity) {
    const own = exercisePart(link);
    return own.split('&').some((each) => each.startsWith(`${linkKeys.capacity}=`)) ? own : [part('capacity', capacity), own].filter(Boolean).join('&');
}

/**
 * A link's scenario: its capacity, ops and practice, as the page's own
 * exercises are known whatever their title says.
 * @param {string} link
 */
export const scenarioPart = (link) => partsWith(link, scenarioKeys);

/**
 * What an exercise's link adds while it runs: what was predicted so far,
 * and its next question asked after a verdict (question=next) or set
 * aside (question=aside); with neither, the last verdict is shown, or the
 * first question asked.
 * @param {PageState} state
 */
function exerciseProgress(state) {
    const { exercise, pending } = state.practice;
    if (exercise === null) return [];
    const { answers } = exercise;
    const predicted = answers.length > 0 ? part('predicted', answers.map(predictionPart).join(',')) : '';
    let question = '';
    if (questionSetAside(state)) question = part('question', 'aside');
    else if (pending !== null && answers.length > 0) question = part('question', 'next');
    return [predicted, question];
}

/**
 * Where the learner stands besides the scenario: practice outside an
 * exercise and its predictions, each by the step it predicted, a class
 * vote, the step in view when it is not the newest, and the view.
 * @param {PageState} state
 */
function standing(state) {
    const { on, exercise, said, vote } = state.practice;
    const free = exercise === null;
    return [
        free && said.length > 0 ? part('said', said.map(({ step, verdict }) => `${step}.${predictionPart(verdict)}`).join(',')) : '',
        free && on ? part('mode', 'practice') : '',
        vote ? part('vote', 'on') : '',
        state.step !== newestStep(state) ? part('step', state.step) : '',
        state.projector ? part('view', 'projector') : '',
    ];
}

/**
 * The page's address: the scenario (or, while an exercise runs, its own
 * link and its progress), where the learner stands, and the language the
 * page speaks (or `language`):
 * capacity=3&ops=put+1,get&said=1.done.0.0.0.1&mode=practice&step=1&lang=en,
 * capacity=3&practice=put+3,get&predicted=done.2.0.2.3&question=next&view=projector&lang=cs.
 * @param {PageState} state
 * @param {string} [language]
 */
export function address(state, language = state.language) {
    const { exercise } = state.practice;
    const scenario = exercise !== null ? [exercise.fragment, ...exerciseProgress(state)]
        : [part('capacity', state.session?.capacity ?? 0), state.operations.length > 0 ? part('operations', operationsPart(state.operations)) : ''];
    return inLanguage([...scenario, ...standing(state)].filter(Boolean).join('&'), language);
}
