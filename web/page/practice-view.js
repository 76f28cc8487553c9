// Practice's part of the page: the score, the question and its form, the
// verdict with its lesson, the way back to a question set aside, and an
// exercise's summary at its end; and what a screen reader hears of a
// verdict, worded from the state as the verdict is drawn.

import { exerciseEnded, isolated, withControlPictures, byId } from './elements.js';
import { askedOf, kindOfWords, questionNames } from './practice.js';
import { questionSetAside, scoreOf, voting } from './state.js';
import * as present from './present.js';
import { createVerdictView } from './verdict-view.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./view.js').ViewContext} ViewContext */
/** @typedef {import('./texts.js').Texts} Texts */

/**
 * @param {ViewContext} context
 * @param {{ shownExercise: (texts: Texts, exercise: import('./state.js').Exercise) => { title: string, prompt: string },
 *   keepRingInView: () => void }} parts  what it takes of the exercises' and the ring's parts
 */
export function createPracticeView(context, { shownExercise, keepRingInView }) {
    const { elements, textsOf, drawn } = context;
    const { drawVerdict, heardVerdict } = createVerdictView(context, keepRingInView);

    /** @param {PageState} state @param {boolean} relabel  whether only the language changed */
    function drawPractice(state, relabel) {
        const { practice } = state;
        const previous = drawn()?.practice;
        const texts = textsOf(state);
        elements.practise.setAttribute('aria-pressed', String(practice.on));
        const { right, made, answersRight, answers } = scoreOf(practice);
        elements.score.textContent = practice.on ? texts.sayCount('practice.score', made, { right, made, answers: answersRight, asked: answers }) : '';
        // An exercise chosen closes the list it was chosen from, which would
        // push its question away.
        const { exercise } = practice;
        if (exercise !== null && exercise.fragment !== previous?.exercise?.fragment) elements.exercises.open = false;
        drawVote(texts, state);
        // The exercise's prompt stays above its questions while it runs, in
        // the direction of its own script (the element's dir=auto).
        const prompt = withControlPictures(exercise ? shownExercise(texts, exercise).prompt : '');
        elements.exercisePrompt.hidden = prompt === '';
        if (elements.exercisePrompt.textContent !== prompt) elements.exercisePrompt.textContent = prompt;
        drawAsked(state, previous, relabel);
        drawProblem(texts, practice, previous);
        elements.verdict.hidden = practice.verdict === null;
        // The summary is the end's alone: Undo or another exercise takes it away.
        elements.exerciseSummary.hidden = !exerciseEnded(practice);
        if (practice.verdict !== null && (relabel || practice.verdict !== previous?.verdict)) drawVerdict(state, practice.verdict, !relabel);
    }

    // The class vote is an exercise's; its answer waits for Reveal.
    /** @param {Texts} texts @param {PageState} state */
    function drawVote({ say }, state) {
        const { practice } = state;
        elements.classVote.hidden = practice.exercise === null;
        elements.classVote.setAttribute('aria-pressed', String(practice.vote));
        const vote = voting(state);
        elements.voteHint.hidden = !vote;
        elements.check.textContent = vote ? say('practice.reveal') : say('practice.check');
    }

    // The question asked, and after Cancel the way back to the exercise's.
    // A question is asked afresh (its form emptied) when it is another one:
    // other words, or another exercise's, or the same words asked again
    // after a verdict.
    /** @param {PageState} state @param {PageState['practice'] | undefined} previous @param {boolean} relabel */
    function drawAsked(state, previous, relabel) {
        const { pending, exercise } = state.practice;
        elements.prediction.hidden = pending === null;
        if (pending !== null && (previous?.pending !== pending || previous?.exercise !== exercise || previous?.verdict)) {
            askFor(state, pending);
        } else if (pending !== null && relabel) {
            drawQuestion(state, pending);
        }
        const { say } = textsOf(state);
        const setAside = questionSetAside(state);
        elements.backToQuestion.hidden = !setAside;
        if (setAside && exercise !== null) {
            elements.backToQuestion.textContent = say('practice.back-to-question', { number: exercise.next + 1, total: exercise.practice.length });
            if (previous?.pending !== null && previous?.pending !== undefined) elements.backToQuestion.focus();
        }
    }

    // What the prediction left out, or typed that is not a number, at its field.
    /** @param {Texts} texts @param {PageState['practice']} practice @param {PageState['practice'] | undefined} previous */
    function drawProblem(texts, { problem }, previous) {
        const { say } = texts;
        if (problem === null) elements.predictionProblem.textContent = '';
        else if (problem.typed === '') elements.predictionProblem.textContent = missing[problem.name](say);
        else if (problem.digits !== undefined) {
            elements.predictionProblem.textContent = say('practice.too-many-digits', { word: problem.typed, question: present.questionLabel(texts, problem.name), digits: problem.digits });
        } else elements.predictionProblem.textContent = say('practice.not-a-number', { word: problem.typed, question: present.questionLabel(texts, problem.name) });
        if (problem !== null && problem !== previous?.problem && problem.name !== 'outcome') {
            byId(`predict-${problem.name}`).focus();
        }
    }

    /** The catalogue's words for a question left out. @type {Record<string, (say: Texts['say']) => string>} */
    const missing = {
        outcome: (say) => say('practice.missing-outcome'), slot: (say) => say('practice.missing-slot'),
        value: (say) => say('practice.missing-value'), first: (say) => say('practice.missing-first'),
        last: (say) => say('practice.missing-last'), count: (say) => say('practice.missing-count'),
        removed: (say) => say('practice.missing-removed'), never: (say) => say('practice.missing-never'),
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

    // The question of the form, in words; in an exercise, with the
    // exercise's title and where the question stands in it.
    /** @param {PageState} state @param {string} words */
    function drawQuestion(state, words) {
        const { exercise } = state.practice;
        const texts = textsOf(state);
        const { say, sayParts } = texts;
        if (exercise) {
            const values = { number: exercise.next + 1, total: exercise.practice.length, operation: words };
            elements.predictionLegend.replaceChildren(...sayParts('practice.question-in-exercise', { ...values, title: [isolated(shownExercise(texts, exercise).title)] }));
        } else {
            elements.predictionLegend.textContent = say('practice.question', { operation: words });
        }
    }

    return { drawPractice, heardVerdict };
}
