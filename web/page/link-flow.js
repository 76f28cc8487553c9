// Links' side of the controller: a link opened (the address, Back and
// Forward, an exercise chosen) is a new session, or, refused, changes
// nothing but the message; what the link says of where the learner stood
// is taken up again, so that the page stands where it stood.

import { exercisePartOf } from './link.js';
import { judge, kindOfWords } from './practice.js';
import * as actions from './state.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./state.js').Seen} Seen */
/** @typedef {import('./engine.js').Answer} Answer */

/**
 * @param {{ engine: import('./engine.js').Engine, state: () => PageState, dispatch: (next: PageState) => void,
 *   seenAt: (from: PageState, target: number, reply?: Answer) => Seen,
 *   judged: (prediction: import('./practice.js').Prediction) => void, stepTo: (target: number) => void }} core
 *   the controller's: its engine, the state it owns, its dispatch, what the engine says of a step, a prediction
 *   judged, a step put in view
 */
export function createLinkFlow({ engine, state, dispatch, seenAt, judged, stepTo }) {
    /**
     * The answer to a link: the engine's own session when the page opens
     * with none, and a fresh queue for an address emptied later.
     * @param {string} link
     */
    function linkAnswer(link) {
        const { session } = state();
        if (link !== '') return engine.openLink(link);
        if (session === null) return engine.session();
        return engine.openLink(`capacity=${session.limits.freshCapacity}`);
    }

    /**
     * The prediction said of step `step`'s operation, judged by its row.
     * @param {number} step
     * @param {import('./practice.js').Prediction} prediction
     */
    function judgedAt(step, prediction) {
        const words = state().operations[step - 1];
        return judge(words, kindOfWords(words), prediction, engine.row(step));
    }

    /**
     * The scenario of a link (the address's fragment, without #), or a
     * fresh queue for none. A link the engine refuses loads nothing and
     * changes nothing but the message. What the link says of where the
     * learner stood (as the address keeps it over a reload) is taken up
     * again: an exercise's predictions judged again, so that it stands
     * where it stood, its score and verdicts with it, and its question;
     * the predictions made outside an exercise; the step in view.
     * @param {string} link
     */
    function open(link) {
        const reply = linkAnswer(link);
        if (state().session === null && !reply.changed) {
            // The page's first link refused: the engine's own session, and why.
            const own = engine.session();
            dispatch(actions.opened(state(), own, seenAt(state(), own.steps, own), ''));
            dispatch(actions.linkRefused(state(), reply, true));
            return;
        }
        const seen = reply.changed ? seenAt(state(), reply.steps, reply) : null;
        dispatch(actions.opened(state(), reply, seen, link === '' ? '' : exercisePartOf(link, reply.capacity)));
        if (!reply.changed) return;
        reply.predicted.forEach((prediction, index) => {
            if (index > 0) dispatch(actions.questionReopened(state()));
            judged(prediction);
        });
        if (reply.question !== '') dispatch(actions.questionReopened(state()));
        if (reply.question === 'aside') dispatch(actions.predictionCancelled(state()));
        if (reply.said.length > 0) {
            dispatch(actions.saidRestored(state(), reply.said.map(({ step, prediction }) => ({ step, verdict: judgedAt(step, prediction) }))));
        }
        if (reply.step !== null) stepTo(reply.step);
    }

    return { open };
}
