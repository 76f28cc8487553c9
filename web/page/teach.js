// Teaching from the mistake: for each answer of a prediction that was not
// right, the line of put or get that decided it, with the step's values as
// "Why it happened" shows them, and one sentence on the likely slip. Which
// line decides an answer is read from rules.json's marks on the code (the
// lines a rule runs, its tests, and the field each line sets); the sentence
// is chosen by the question and the rule the engine reported. Nothing about
// the queue is worked out here.

import { namesRule } from './why.js';

/** @typedef {import('./practice.js').Verdict} Verdict */
/** @typedef {import('./practice.js').Mark} Mark */
/** @typedef {import('./texts.js').Texts} Texts */

/** The field of the row each question's answer is, where a line of the code sets it. @type {Record<string, string>} */
const fieldOfQuestion = { slot: 'last', first: 'first', last: 'last', count: 'count' };

/** @param {HTMLElement} line @param {string} rule */
const ranFor = (line, rule) => namesRule(line.dataset.rules, rule);

/** @param {HTMLElement} line @param {string} rule */
const testedFor = (line, rule) => line.dataset.test !== undefined
    && (ranFor(line, rule) || namesRule(line.dataset.false, rule));

/**
 * The line of the code that decided `mark` under `rule`, among the marked
 * lines of "Why it happened": the test that let the operation run or
 * refused it, or the line that set the field asked about; none for print.
 * @param {HTMLElement[]} codeLines
 * @param {Mark} mark
 * @param {string} rule
 * @returns {HTMLElement | undefined}
 */
export function decidingLine(codeLines, mark, rule) {
    if (rule === '') return undefined;
    const test = codeLines.find((line) => testedFor(line, rule));
    // A rule whose lines set nothing refused the operation: its test decided every answer.
    const setsAny = codeLines.some((line) => ranFor(line, rule) && line.dataset.gives !== undefined);
    if (mark.name === 'outcome' || !setsAny) return test;
    const field = fieldOfQuestion[mark.name];
    return codeLines.find((line) => ranFor(line, rule) && line.dataset.gives === field);
}

/**
 * The slips that rules.json names: for each rule, the key of the sentence on
 * a wrong answer to each question; for print, which follows no rule, its own.
 * @typedef {{ rules: Record<string, { slips?: Record<string, string> }>, printSlips: Record<string, string> }} Slips
 */

/**
 * The sentence on the likely slip behind a wrong `mark` under `rule` (the
 * engine's rule; '' for print), as rules.json names it and the catalogue
 * words it.
 * @param {Texts} texts
 * @param {Slips} slips
 * @param {Mark} mark
 * @param {string} rule
 */
export function slipOf({ catalogue }, slips, mark, rule) {
    const named = rule === '' ? slips.printSlips : slips.rules[rule]?.slips ?? {};
    const key = named[mark.name];
    return key === undefined ? '' : String(catalogue.slips[key]);
}

/**
 * The answers said and wrong: those a lesson teaches from. A question left
 * unsaid in a class vote is not marked, so it teaches nothing.
 * @param {Verdict} verdict
 */
const wrongAnswers = (verdict) => verdict.marks.filter((mark) => mark.you !== undefined && !mark.right);

/**
 * The states of the slots each wrong count of a print covers, to mark them
 * on the ring: held for count, removed and never-written for theirs.
 * @param {Verdict} verdict
 * @returns {string[]}
 */
export function countedStates(verdict) {
    if (verdict.kind !== 'print') return [];
    /** @type {Record<string, string>} */
    const stateOf = { count: 'held', removed: 'removed', never: 'never-written' };
    return wrongAnswers(verdict).map((mark) => stateOf[mark.name]).filter(Boolean);
}

/**
 * Draws the lesson of `verdict` into `container`: for each wrong answer, its
 * question, the slip and the line that decided it (a copy of the line as
 * "Why it happened" marks it, its values included).
 * @param {HTMLElement} container
 * @param {Texts} texts
 * @param {Slips} slips
 * @param {Verdict} verdict
 * @param {HTMLElement[]} codeLines
 * @param {(name: string) => string} label  a question's label
 */
export function drawLesson(container, texts, slips, verdict, codeLines, label) {
    // Answers with the same slip and the same deciding line are taught once,
    // their questions named together.
    /** @type {{ names: string[], slip: string, line: HTMLElement | undefined }[]} */
    const lessons = [];
    for (const mark of wrongAnswers(verdict)) {
        const slip = slipOf(texts, slips, mark, verdict.rule);
        const line = decidingLine(codeLines, mark, verdict.rule);
        const same = lessons.find((lesson) => lesson.slip === slip && lesson.line === line);
        if (same) same.names.push(label(mark.name));
        else lessons.push({ names: [label(mark.name)], slip, line });
    }
    container.hidden = lessons.length === 0;
    container.replaceChildren(...lessons.map(({ names, slip, line }) => {
        const item = document.createElement('li');
        const question = document.createElement('strong');
        question.textContent = names.join(texts.say('verdict.lesson-joiner'));
        const said = document.createElement('span');
        said.textContent = ` ${slip}`;
        item.append(question, said);
        if (line) {
            const code = document.createElement('pre');
            code.className = 'source lesson-code';
            const copy = /** @type {HTMLElement} */ (line.cloneNode(true));
            copy.removeAttribute('id');
            code.append(copy);
            item.append(code);
        }
        return item;
    }));
}
