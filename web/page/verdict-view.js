// A verdict's part of the page: the table of each question (what was
// predicted, what the queue did, the mark), the rule that fired and the
// lesson of each wrong answer, Next, and at an exercise's end its summary;
// and what a screen reader hears of a verdict, worded from the state as
// the verdict is drawn.

import { exerciseEnded } from './elements.js';
import * as present from './present.js';
import { drawLesson, lessonsOf } from './teach.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./view.js').ViewContext} ViewContext */
/** @typedef {import('./practice.js').Verdict} Verdict */
/** @typedef {import('./texts.js').Texts} Texts */

/**
 * @param {ViewContext} context
 * @param {() => void} keepRingInView  the page brought to the ring's heading
 */
export function createVerdictView({ elements, textsOf, ruleData }, keepRingInView) {

    // The verdict as a table, a row a question: what the learner said, what
    // the engine did, and the mark in words; new, it takes the focus to Next
    // and keeps the ring in view.
    /** @param {PageState} state @param {Verdict} verdict @param {boolean} arrived */
    function drawVerdict(state, verdict, arrived) {
        const { operation } = verdict;
        const texts = textsOf(state);
        const { say } = texts;
        // An answer revealed with nothing said shows the engine's answers alone.
        elements.verdict.classList.toggle('revealed', !verdict.said);
        if (!verdict.said) elements.verdictCaption.textContent = say('verdict.revealed', { operation });
        else if (verdict.right) elements.verdictCaption.textContent = say('verdict.all-right', { operation });
        else elements.verdictCaption.textContent = say('verdict.not-all-right', { operation });
        elements.verdictBody.replaceChildren(...verdict.marks.map((mark) => {
            const line = document.createElement('tr');
            const question = document.createElement('th');
            question.scope = 'row';
            question.textContent = present.questionLabel(texts, mark.name);
            line.append(question);
            for (const text of [shownAnswer(say, mark.name, mark.you), shownAnswer(say, mark.name, mark.engine), markWords(say, mark)]) {
                const cell = document.createElement('td');
                cell.textContent = text;
                line.append(cell);
            }
            /** @type {HTMLElement} */ (line.lastElementChild).className = markClass(mark);
            return line;
        }));
        elements.verdictRule.textContent = ruleSentence(texts, verdict);
        const lessons = lessonsOf(texts, ruleData, verdict, (name) => present.questionLabel(texts, name));
        drawLesson(elements.verdictLesson, texts, lessons, elements.codeLines);
        const { exercise } = state.practice;
        const next = exercise?.practice[exercise.next];
        const ended = exerciseEnded(state.practice);
        elements.nextPrediction.hidden = !next;
        elements.nextPrediction.textContent = next ? say('verdict.next', { operation: next }) : '';
        elements.exerciseEnd.textContent = endSentence(say, state.practice);
        elements.exerciseSummaryBody.replaceChildren(...(exercise && ended ? exercise.answers.map((answer, index) => summaryLine(texts, answer, index)) : []));
        if (!arrived) return;
        if (next) elements.nextPrediction.focus({ preventScroll: true });
        keepRingInView();
    }

    // A question's mark in words: right, not right, or (in a class vote)
    // not marked, when nothing was said of it.
    /** @param {Texts['say']} say @param {import('./practice.js').Mark} mark */
    function markWords(say, mark) {
        if (mark.you === undefined) return say('verdict.not-marked');
        return mark.right ? say('verdict.right') : say('verdict.wrong');
    }

    /** @param {import('./practice.js').Mark} mark */
    const markClass = (mark) => (mark.you === undefined ? 'unmarked' : mark.right ? 'right' : 'wrong');

    // A line of the exercise's summary: the question's number, the
    // operation asked, the engine's answer to each question, and whether
    // the learner (or the class) was right.
    /** @param {Texts} texts @param {Verdict} answer @param {number} index */
    function summaryLine(texts, answer, index) {
        const { say, sayParts } = texts;
        const line = document.createElement('tr');
        const engineAnswer = answer.marks.map((mark) => say('verdict.summary-part', { question: present.questionLabel(texts, mark.name), answer: shownAnswer(say, mark.name, mark.engine) }))
            .join(say('verdict.summary-joiner'));
        let markText = say('verdict.not-said');
        if (answer.said) markText = answer.right ? say('verdict.right') : say('verdict.wrong');
        // The question's number and its operation, in the engine's words.
        const operation = document.createElement('code');
        operation.textContent = answer.operation;
        const asked = document.createElement('th');
        asked.scope = 'row';
        asked.replaceChildren(...sayParts('verdict.summary-asked', { number: index + 1, operation: [operation] }));
        line.append(asked);
        for (const text of [engineAnswer, markText]) {
            const cell = document.createElement('td');
            cell.textContent = text;
            line.append(cell);
        }
        /** @type {HTMLElement} */ (line.lastElementChild).className = answer.said ? (answer.right ? 'right' : 'wrong') : 'unmarked';
        return line;
    }

    /**
     * An answer as the verdict shows it: the outcome in words, a number as it is.
     * @param {Texts['say']} say @param {string} name @param {number | string | undefined} answer
     */
    function shownAnswer(say, name, answer) {
        if (answer === undefined) return say('verdict.not-said');
        if (name !== 'outcome') return String(answer);
        return answer === 'done' ? say('practice.done') : say('practice.refused');
    }

    /** The rule that fired, as the verdict says it. @param {Texts} texts @param {Verdict} verdict */
    const ruleSentence = ({ say, ruleTitle }, verdict) => (verdict.rule ? say('verdict.rule', { rule: ruleTitle(verdict.rule) }) : say('verdict.print'));

    /** What the verdict says of an exercise at its end, else nothing. @param {Texts['say']} say @param {PageState['practice']} practice */
    function endSentence(say, practice) {
        const { exercise } = practice;
        if (exercise === null || !exerciseEnded(practice)) return '';
        return say('verdict.exercise-done', { right: exercise.answers.filter((answer) => answer.right).length, total: exercise.practice.length });
    }

    /**
     * What a screen reader hears of the state's verdict, worded as the verdict drawn.
     * @param {Texts} texts @param {PageState['practice']} practice @param {Verdict} verdict
     */
    function heardVerdict(texts, practice, verdict) {
        const { say } = texts;
        const values = {
            operation: verdict.operation,
            marks: verdict.marks.map((mark) => (verdict.said
                ? say('verdict.heard-mark', { question: present.questionLabel(texts, mark.name), you: shownAnswer(say, mark.name, mark.you), engine: shownAnswer(say, mark.name, mark.engine) })
                : say('verdict.heard-engine-mark', { question: present.questionLabel(texts, mark.name), engine: shownAnswer(say, mark.name, mark.engine) })))
                .join(say('verdict.heard-marks-joiner')),
            rule: ruleSentence(texts, verdict),
            end: endSentence(say, practice),
        };
        if (!verdict.said) return say('verdict.heard-revealed', values);
        return verdict.right ? say('verdict.heard-right', values) : say('verdict.heard-wrong', values);
    }

    return { drawVerdict, heardVerdict };
}
