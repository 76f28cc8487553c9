// Teaching from the mistake: for each answer of a prediction that was not
// right, the line of put or get that decided it, with the step's values as
// "Why it happened" shows them, and one sentence on the likely slip. Which
// line decides an answer is found in rules.json's marks of the code, which
// the page's build gives it (the lines a rule runs, its tests, and the field
// each line sets); the sentence is chosen by the question and the rule the
// engine reported. Nothing about the queue is worked out here.

import { markedFunctions } from './why.js';

/** @typedef {import('./practice.js').Verdict} Verdict */
/** @typedef {import('./practice.js').Mark} Mark */
/** @typedef {import('./texts.js').Texts} Texts */
/** @typedef {import('./why.js').RuleMarks} RuleMarks */
/** @typedef {import('./why.js').LineMark} LineMark */

/**
 * A line of the code: of put or of get, by its place in the definition.
 * @typedef {{ name: 'put' | 'get', index: number }} CodeLine
 */

/** The field of the row each question's answer is, where a line of the code sets it. @type {Record<string, string>} */
const fieldOfQuestion = { slot: 'last', first: 'first', last: 'last', count: 'count' };

/**
 * The line of the code that decided `mark` under `rule`, among the lines
 * "Why it happened" marks: the test that let the operation run or refused
 * it, or the line that set the field asked about; none for print.
 * @param {RuleMarks} marks
 * @param {Mark} mark
 * @param {string} rule
 * @returns {CodeLine | undefined}
 */
export function decidingLine(marks, mark, rule) {
    if (rule === '') return undefined;
    const lines = markedFunctions.flatMap((name) => marks[name].lines.map((line, index) => ({ name, index, line })));
    /** @param {LineMark} line */
    const ranFor = (line) => line.rules.includes(rule);
    const test = lines.find(({ line }) => line.test !== undefined && (ranFor(line) || line.false.includes(rule)));
    // A rule whose lines set nothing refused the operation: its test decided every answer.
    const setsAny = lines.some(({ line }) => ranFor(line) && line.gives !== undefined);
    const field = fieldOfQuestion[mark.name];
    const found = mark.name === 'outcome' || !setsAny ? test : lines.find(({ line }) => ranFor(line) && line.gives === field);
    return found && { name: found.name, index: found.index };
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
 * What the lesson of `verdict` teaches: for each wrong answer said, its
 * question, the slip and the line that decided it; answers with the same
 * slip and the same deciding line are taught once, their questions named
 * together.
 * @param {Texts} texts
 * @param {Slips & { marks: RuleMarks }} ruleData  the slips and the marks of the code, from rules.json
 * @param {Verdict} verdict
 * @param {(name: string) => string} label  a question's label
 */
export function lessonsOf(texts, ruleData, verdict, label) {
    /** @type {{ names: string[], slip: string, line: CodeLine | undefined }[]} */
    const lessons = [];
    for (const mark of wrongAnswers(verdict)) {
        const slip = slipOf(texts, ruleData, mark, verdict.rule);
        const line = decidingLine(ruleData.marks, mark, verdict.rule);
        const same = lessons.find((lesson) => lesson.slip === slip && lesson.line?.name === line?.name && lesson.line?.index === line?.index);
        if (same) same.names.push(label(mark.name));
        else lessons.push({ names: [label(mark.name)], slip, line });
    }
    return lessons;
}

/**
 * Draws `lessons` into `container`: for each, its questions, the slip and a
 * copy of its line as "Why it happened" marks it, its values included.
 * @param {HTMLElement} container
 * @param {Texts} texts
 * @param {ReturnType<typeof lessonsOf>} lessons
 * @param {Record<'put' | 'get', HTMLElement[]>} codeLines
 */
export function drawLesson(container, texts, lessons, codeLines) {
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
            const copy = /** @type {HTMLElement} */ (codeLines[line.name][line.index].cloneNode(true));
            copy.removeAttribute('id');
            code.append(copy);
            item.append(code);
        }
        return item;
    }));
}
