// Practice's part of the page: the score, the question and its form, the
// verdict with its lesson, the way back to a question set aside, and an
// exercise's summary at its end; and what a screen reader hears of a
// verdict, worded from the state as the verdict is drawn.

import { exerciseEnded, isolated, withControlPictures, byId } from './elements.js';
import { askedOf, kindOfWords, questionNames } from './practice.js';
import { questionSetAside, scoreOf, voting } from './state.js';
import { drawLesson } from './teach.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./view.js').ViewContext} ViewContext */
/** @typedef {import('./practice.js').Verdict} Verdict */

/**
 * @param {ViewContext} context
 * @param {{ shownExercise: (exercise: import('./state.js').Exercise) => { title: string, prompt: string },
 *   keepRingInView: () => void }} parts  what it takes of the exercises' and the ring's parts
 */
export function createPracticeView({ elements, texts, slips, drawn }, { shownExercise, keepRingInView }) {
    const { say, sayParts } = texts;

    /** @param {PageState} state @param {boolean} relabel  whether only the language changed */
    function drawPractice(state, relabel) {
        const { practice } = state;
        elements.practise.setAttribute('aria-pressed', String(practice.on));
        const { right, made, answersRight, answers } = scoreOf(practice);
        elements.score.textContent = practice.on ? texts.sayCount('practice.score', made, { right, made, answers: answersRight, asked: answers }) : '';
        const previous = drawn()?.practice;
        const { pending, exercise } = practice;
        // An exercise chosen closes the list it was chosen from, which would
        // push its question away.
        if (exercise !== null && exercise.fragment !== previous?.exercise?.fragment) elements.exercises.open = false;
        // The class vote is an exercise's; its answer waits for Reveal.
        elements.classVote.hidden = exercise === null;
        elements.classVote.setAttribute('aria-pressed', String(practice.vote));
        const vote = voting(state);
        elements.voteHint.hidden = !vote;
        elements.check.textContent = vote ? say('practice.reveal') : say('practice.check');
        // The exercise's prompt stays above its questions while it runs, in
        // the direction of its own script (the element's dir=auto).
        const prompt = withControlPictures(exercise ? shownExercise(exercise).prompt : '');
        elements.exercisePrompt.hidden = prompt === '';
        if (elements.exercisePrompt.textContent !== prompt) elements.exercisePrompt.textContent = prompt;
        elements.prediction.hidden = pending === null;
        // A question is asked afresh (its form emptied) when it is another
        // one: other words, or another exercise's, or the same words asked
        // again after a verdict.
        if (pending !== null && (previous?.pending !== pending || previous?.exercise !== exercise || previous?.verdict)) {
            askFor(state, pending);
        } else if (pending !== null && relabel) {
            drawQuestion(state, pending);
        }
        // After Cancel, the way back to the exercise's question.
        const setAside = questionSetAside(state);
        elements.backToQuestion.hidden = !setAside;
        if (setAside && exercise !== null) {
            elements.backToQuestion.textContent = say('practice.back-to-question', { number: exercise.next + 1, total: exercise.practice.length });
            if (previous?.pending !== null && previous?.pending !== undefined) elements.backToQuestion.focus();
        }
        const { problem } = practice;
        if (problem === null) elements.predictionProblem.textContent = '';
        else if (problem.typed === '') elements.predictionProblem.textContent = missing[problem.name]();
        else if (problem.digits !== undefined) {
            elements.predictionProblem.textContent = say('practice.too-many-digits', { word: problem.typed, question: labels[problem.name](), digits: problem.digits });
        } else elements.predictionProblem.textContent = say('practice.not-a-number', { word: problem.typed, question: labels[problem.name]() });
        if (problem !== null && problem !== previous?.problem && problem.name !== 'outcome') {
            byId(`predict-${problem.name}`).focus();
        }
        elements.verdict.hidden = practice.verdict === null;
        // The summary is the end's alone: Undo or another exercise takes it away.
        elements.exerciseSummary.hidden = !exerciseEnded(practice);
        if (practice.verdict !== null && (relabel || practice.verdict !== previous?.verdict)) drawVerdict(state, practice.verdict, !relabel);
    }

    /** The catalogue's words for a question left out. @type {Record<string, () => string>} */
    const missing = {
        outcome: () => say('practice.missing-outcome'), slot: () => say('practice.missing-slot'),
        value: () => say('practice.missing-value'), first: () => say('practice.missing-first'),
        last: () => say('practice.missing-last'), count: () => say('practice.missing-count'),
        removed: () => say('practice.missing-removed'), never: () => say('practice.missing-never'),
    };
    /** The catalogue's words for a question. @type {Record<string, () => string>} */
    const labels = {
        outcome: () => say('practice.outcome'), slot: () => say('practice.slot'), value: () => say('practice.value'),
        first: () => say('practice.first'), last: () => say('practice.last'), count: () => say('practice.count'),
        removed: () => say('practice.removed'), never: () => say('practice.never'),
    };

    // The form for one operation: the outcome as two choices, each number
    // as a field of its own, emptied for a new question.
    /** @param {PageState} state @param {string} words */
    function askFor(state, words) {
        drawQuestion(state, words);
        const kind = kindOfWords(words);
        for (const name of questionNames) elements.predictParts[name].hidden = !askedOf[kind].includes(name);
        for (const input of elements.prediction.querySelectorAll('input')) {
            if (input.type === 'radio') input.checked = false;
            else input.value = '';
        }
        // In a class vote, Reveal is what the teacher presses once the class has voted.
        if (voting(state)) elements.check.focus({ preventScroll: true });
        else /** @type {HTMLInputElement | null} */ (elements.prediction.querySelector('.predict-part:not([hidden]) input'))?.focus({ preventScroll: true });
        keepRingInView();
    }

    // The question of the form, in words.
    /** @param {PageState} state @param {string} words */
    function drawQuestion(state, words) {
        const { exercise } = state.practice;
        // In an exercise, the question with the exercise's title, and without
        // it for the projector view, where the screen is short.
        const long = document.createElement('span');
        long.className = 'question-long';
        const short = document.createElement('span');
        short.className = 'question-short';
        if (exercise) {
            const values = { number: exercise.next + 1, total: exercise.practice.length, operation: words };
            long.replaceChildren(...sayParts('practice.question-in-exercise', { ...values, title: [isolated(shownExercise(exercise).title)] }));
            short.textContent = say('practice.question-numbered', values);
        } else {
            long.textContent = say('practice.question', { operation: words });
            short.textContent = long.textContent;
        }
        elements.predictionLegend.replaceChildren(long, short);
    }

    // The verdict as a table, a row a question: what the learner said, what
    // the engine did, and the mark in words; new, it takes the focus to Next
    // and keeps the ring in view.
    /** @param {PageState} state @param {Verdict} verdict @param {boolean} arrived */
    function drawVerdict(state, verdict, arrived) {
        const { operation } = verdict;
        // An answer revealed with nothing said shows the engine's answers alone.
        elements.verdict.classList.toggle('revealed', !verdict.said);
        if (!verdict.said) elements.verdictCaption.textContent = say('verdict.revealed', { operation });
        else if (verdict.right) elements.verdictCaption.textContent = say('verdict.all-right', { operation });
        else elements.verdictCaption.textContent = say('verdict.not-all-right', { operation });
        elements.verdictBody.replaceChildren(...verdict.marks.map((mark) => {
            const line = document.createElement('tr');
            const question = document.createElement('th');
            question.scope = 'row';
            question.textContent = labels[mark.name]();
            line.append(question);
            for (const text of [shownAnswer(mark.name, mark.you), shownAnswer(mark.name, mark.engine), markWords(mark)]) {
                const cell = document.createElement('td');
                cell.textContent = text;
                line.append(cell);
            }
            /** @type {HTMLElement} */ (line.lastElementChild).className = markClass(mark);
            return line;
        }));
        elements.verdictRule.textContent = ruleSentence(verdict);
        drawLesson(elements.verdictLesson, texts, slips, verdict, elements.codeLines, (name) => labels[name]());
        const { exercise } = state.practice;
        const next = exercise?.practice[exercise.next];
        const ended = exerciseEnded(state.practice);
        elements.nextPrediction.hidden = !next;
        elements.nextPrediction.textContent = next ? say('verdict.next', { operation: next }) : '';
        elements.exerciseEnd.textContent = endSentence(state.practice);
        elements.exerciseSummaryBody.replaceChildren(...(exercise && ended ? exercise.answers.map(summaryLine) : []));
        if (!arrived) return;
        if (next) elements.nextPrediction.focus({ preventScroll: true });
        keepRingInView();
    }

    // A question's mark in words: right, not right, or (in a class vote)
    // not marked, when nothing was said of it.
    /** @param {import('./practice.js').Mark} mark */
    function markWords(mark) {
        if (mark.you === undefined) return say('verdict.not-marked');
        return mark.right ? say('verdict.right') : say('verdict.wrong');
    }

    /** @param {import('./practice.js').Mark} mark */
    const markClass = (mark) => (mark.you === undefined ? 'unmarked' : mark.right ? 'right' : 'wrong');

    // A line of the exercise's summary: the question's number, the
    // operation asked, the engine's answer to each question, and whether
    // the learner (or the class) was right.
    /** @param {Verdict} answer @param {number} index */
    function summaryLine(answer, index) {
        const line = document.createElement('tr');
        const engineAnswer = answer.marks.map((mark) => say('verdict.summary-part', { question: labels[mark.name](), answer: shownAnswer(mark.name, mark.engine) }))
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

    /** An answer as the verdict shows it: the outcome in words, a number as it is. @param {string} name @param {number | string | undefined} answer */
    function shownAnswer(name, answer) {
        if (answer === undefined) return say('verdict.not-said');
        if (name !== 'outcome') return String(answer);
        return answer === 'done' ? say('practice.done') : say('practice.refused');
    }

    /** The rule that fired, as the verdict says it. @param {Verdict} verdict */
    const ruleSentence = (verdict) => (verdict.rule ? say('verdict.rule', { rule: texts.ruleTitle(verdict.rule) }) : say('verdict.print'));

    /** What the verdict says of an exercise at its end, else nothing. @param {PageState['practice']} practice */
    function endSentence(practice) {
        const { exercise } = practice;
        if (exercise === null || !exerciseEnded(practice)) return '';
        return say('verdict.exercise-done', { right: exercise.answers.filter((answer) => answer.right).length, total: exercise.practice.length });
    }

    /** What a screen reader hears of the state's verdict, worded as the verdict drawn. @param {PageState['practice']} practice @param {Verdict} verdict */
    function heardVerdict(practice, verdict) {
        const values = {
            operation: verdict.operation,
            marks: verdict.marks.map((mark) => (verdict.said
                ? say('verdict.heard-mark', { question: labels[mark.name](), you: shownAnswer(mark.name, mark.you), engine: shownAnswer(mark.name, mark.engine) })
                : say('verdict.heard-engine-mark', { question: labels[mark.name](), engine: shownAnswer(mark.name, mark.engine) })))
                .join(say('verdict.heard-marks-joiner')),
            rule: ruleSentence(verdict),
            end: endSentence(practice),
        };
        if (!verdict.said) return say('verdict.heard-revealed', values);
        return verdict.right ? say('verdict.heard-right', values) : say('verdict.heard-wrong', values);
    }

    return { drawPractice, heardVerdict };
}
