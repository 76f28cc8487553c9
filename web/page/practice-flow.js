// Practice's side of the controller: an operation asked for runs at once
// or, in practice, is asked for a prediction first; the prediction is read,
// and judged beside the engine's row once the operation has run (in an
// exercise from the exercise's own step).

import { judge, kindOfWords, readPrediction } from './practice.js';
import * as actions from './state.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./state.js').Seen} Seen */
/** @typedef {import('./engine.js').Answer} Answer */

/**
 * @param {{ engine: import('./engine.js').Engine, state: () => PageState, dispatch: (next: PageState) => void,
 *   operate: (call: () => Answer) => Answer, seenAfter: (reply: Answer) => Seen | null }} core
 *   the controller's: its engine, the state it owns, its dispatch, an operation run and the step an answer puts in view
 */
export function createPracticeFlow({ engine, state, dispatch, operate, seenAfter }) {
    /** @param {string} kind @param {string} value */
    const callOf = (kind, value) => {
        if (kind === 'put') return () => engine.put(value);
        return kind === 'get' ? engine.get : engine.print;
    };

    /**
     * The prediction of an operation, in the engine's words, is asked for.
     * @param {string} words
     */
    const ask = (words) => dispatch(actions.asked(state(), words));

    /**
     * Put, Get or Print: at once, or in practice asked for a prediction
     * first; a Value the engine refuses is refused before it is predicted.
     * @param {string} kind
     * @param {string} [value]
     */
    function request(kind, value = '') {
        if (!state().practice.on) return operate(callOf(kind, value));
        const checked = engine.ask(kind, value);
        if (checked.refusal !== null) {
            dispatch(actions.operated(state(), checked, null));
            return checked;
        }
        ask(checked.operation);
        return checked;
    }

    /**
     * The learner's prediction, read field by field, and judged. In a class
     * vote this is Reveal, and what the class said may be left out.
     * @param {(name: string) => string} read
     */
    function check(read) {
        const now = state();
        const { pending } = now.practice;
        if (pending === null || now.session === null) return;
        const read1 = readPrediction(kindOfWords(pending), read,
            { optional: actions.voting(now), digits: now.session.limits.longestNumberPredicted });
        if ('missing' in read1) dispatch(actions.predictionProblem(state(), read1.missing));
        else judged(read1.prediction);
    }

    /**
     * The question asked, predicted: the operation runs (in an exercise from
     * the exercise's own step) and the verdict stands beside the engine's row.
     * @param {import('./practice.js').Prediction} prediction
     */
    function judged(prediction) {
        const { pending, exercise } = state().practice;
        if (pending === null) return;
        const from = exercise ? exercise.at : state().step;
        if (from < actions.newestStep(state())) engine.continueFrom(from);
        const reply = engine.run(pending);
        if (!reply.changed) {
            dispatch(actions.operated(state(), reply, null));
            return;
        }
        const verdict = judge(pending, kindOfWords(pending), prediction, reply.row);
        dispatch(actions.predictionJudged(state(), reply, /** @type {Seen} */ (seenAfter(reply)), verdict));
    }

    return { request, check, judged };
}
