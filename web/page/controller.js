// The controller: the one owner of the page's state. Each thing the user
// does is a method here that asks the engine, hands its answers to an
// action of state.js and has the new state drawn. It knows nothing of the
// DOM: the page (main.js) gives it a render, timers and the browser's
// address, and the Node tests give it their own.

import { followLines } from './lines.js';
import { createLinkFlow } from './link-flow.js';
import { address, exerciseFragment, inLanguage } from './link.js';
import { createPracticeFlow } from './practice-flow.js';
import * as actions from './state.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./state.js').Seen} Seen */
/** @typedef {import('./state.js').AddressMode} AddressMode */
/** @typedef {import('./engine.js').Engine} Engine */
/** @typedef {import('./engine.js').Answer} Answer */

/**
 * What the controller is given.
 * @typedef {object} Surroundings
 * @property {Engine} engine
 * @property {string} language  the language the page opens in, unless its link names one
 * @property {(state: PageState) => void} render
 * @property {{ set: (run: () => void, milliseconds: number) => number, clear: (timer: number) => void }} timers
 * @property {() => number} pace  milliseconds a step at Play's pace
 * @property {(mode: AddressMode, fragment: string) => void} writeAddress  'back' goes back to the entry before, which
 *   the page then follows as it follows Back
 * @property {(run: () => void) => void} whenIdle  runs `run` once the page is idle
 */

/** @param {Surroundings} surroundings */
export function createController({ engine, language, render, timers, pace, writeAddress, whenIdle }) {
    let state = actions.initialState(language);
    /** @type {number | null} */
    let playTimer = null;
    let addressQueued = false;
    /** What the browser's address holds: the link opened, then what was written. */
    let written = '';

    /**
     * The state after an action; any change leaves the address to be
     * written again.
     * @param {PageState} next
     */
    function dispatch(next) {
        // What the current entry is to say is written before a new entry is made.
        if (!state.address.written && state.address.mode === 'replace' && !next.address.written && next.address.mode !== 'replace') flushAddress();
        state = next !== state && next.address.written ? actions.addressPending(next) : next;
        render(state);
        followPlay();
        if (!state.address.written && !addressQueued) {
            addressQueued = true;
            whenIdle(flushAddress);
        }
    }

    // The address is a render of the state, written once the page is idle
    // (and at once before a copy or when the page is hidden), so that an
    // action costs the same however long the address is: into a new entry
    // of the browser's history when the state asks for one, else into the
    // current entry when it says something new.
    function flushAddress() {
        addressQueued = false;
        if (state.address.written) return;
        const text = address(state);
        const { mode } = state.address;
        const before = written;
        written = text;
        if (mode === 'push' || mode === 'back') writeAddress(mode, text);
        else if (text !== before) writeAddress('replace', text);
        state = actions.addressWritten(state);
        render(state);
    }

    /**
     * What the engine says of step `target`: the lines the window holds for
     * it, the row and the row before, and after a new session its operations.
     * @param {PageState} from
     * @param {number} target
     * @param {Answer} [reply]
     * @returns {Seen}
     */
    function seenAt(from, target, reply) {
        const news = reply && { rewrite: reply.rewrite, brought: reply.added ? reply.steps : -1, lines: reply };
        const lines = followLines(from.lines, target, news ?? {}, engine.lines);
        const row = reply && target === reply.steps ? reply.row : engine.row(target);
        const before = target > 0 ? engine.row(target - 1) : row;
        return { lines, row, before, operations: reply?.reset ? engine.operations() : undefined };
    }

    /**
     * The step an answer puts in view, seen.
     * @param {Answer} reply
     * @param {boolean} [keepStep]
     */
    const seenAfter = (reply, keepStep = false) =>
        (reply.changed ? seenAt(state, actions.stepAfter(state, reply, keepStep), reply) : null);

    /**
     * An operation at the step in view: an earlier step in view is where it
     * continues from (the engine sets the later steps aside).
     * @param {() => Answer} call
     * @param {{ address?: AddressMode, from?: number }} [options]
     */
    function operate(call, { address = 'replace', from = state.step } = {}) {
        if (from < actions.newestStep(state)) engine.continueFrom(from);
        const reply = call();
        dispatch(actions.operated(state, reply, seenAfter(reply), { address }));
        return reply;
    }

    // ---- Stepping and Play.

    /** @param {number} target */
    function stepTo(target) {
        const step = actions.clampStep(state, target);
        dispatch(actions.steppedTo(state, step, seenAt(state, step)));
    }

    function followPlay() {
        if (state.playing && playTimer === null) {
            playTimer = timers.set(playStep, pace());
        } else if (!state.playing && playTimer !== null) {
            timers.clear(playTimer);
            playTimer = null;
        }
    }

    function playStep() {
        playTimer = null;
        if (!state.playing) return;
        stepTo(state.step + 1);
        if (state.step >= actions.newestStep(state)) dispatch(actions.playEnded(state));
        else followPlay();
    }

    /** A move that the user asked for ends Play. @param {number} target */
    function move(target) {
        if (state.playing) dispatch(actions.paused(state));
        stepTo(target);
    }

    // ---- Practice (practice-flow.js): an operation at once, or a prediction first.

    const practice = createPracticeFlow({ engine, state: () => state, dispatch, operate, seenAfter });
    const links = createLinkFlow({ engine, state: () => state, dispatch, seenAt, judged: practice.judged, stepTo });

    // ---- Scenarios: links, new queues, the demonstration.

    /**
     * The address the browser moved to (Back, Forward, a link typed): the
     * page opens it, unless it is what the page already shows.
     * @param {string} link
     */
    function follow(link) {
        if (link !== written) open(link);
    }

    /** A link opened: the address holds it, then the page stands where it says. @param {string} link */
    function open(link) {
        written = link;
        links.open(link);
    }

    function openDemonstration() {
        const steps = engine.startDemonstration();
        for (let step = 0; step < steps; ++step) engine.demonstrationStep(step);
        const reply = engine.session();
        dispatch(actions.demonstrationOpened(state, reply, seenAt(state, 0, reply)));
    }

    // Undo; the Undo of a New queue (a new session brought back from a
    // fresh queue, which only New queue sets aside) goes back to the entry
    // of the browser's history it left, as Back would.
    function undo() {
        const { exercise } = state.practice;
        if (!actions.canUndo(state)) return;
        const fresh = actions.newestStep(state) === 0;
        const reply = engine.undo();
        if (exercise !== null && reply.changed) {
            dispatch(actions.answerTakenBack(state, reply, /** @type {Seen} */ (seenAfter(reply))));
        } else {
            dispatch(actions.operated(state, reply, seenAfter(reply), { address: fresh && reply.reset ? 'back' : 'replace' }));
        }
    }

    return {
        get state() { return state; },
        open,
        follow,
        openDemonstration,
        /** @param {string} capacity */
        newQueue: (capacity) => operate(() => engine.newQueue(capacity), { address: 'push' }),
        /** @param {string} value */
        put: (value) => practice.request('put', value),
        get: () => practice.request('get'),
        print: () => practice.request('print'),
        undo,
        /** @param {number} target */
        stepTo: move,
        first: () => move(0),
        back: () => move(state.step - 1),
        forward: () => move(state.step + 1),
        last: () => move(actions.newestStep(state)),
        play() {
            if (state.playing) {
                dispatch(actions.paused(state));
                return;
            }
            if (state.step >= actions.newestStep(state)) stepTo(0);
            dispatch(actions.played(state));
        },
        pause: () => dispatch(actions.paused(state)),
        /** @param {boolean} on */
        setProjector: (on) => dispatch(actions.projectorSet(state, on)),
        /** @param {boolean} on */
        setBlank: (on) => dispatch(actions.blankSet(state, on)),
        /** @param {boolean} on */
        setLessonCode: (on) => dispatch(actions.lessonCodeSet(state, on)),
        /** @param {boolean} on */
        setZoom: (on) => dispatch(actions.zoomSet(state, on)),
        /** @param {boolean} on */
        setPractice: (on) => dispatch(actions.practiceSet(state, on)),
        check: practice.check,
        cancelPrediction: () => dispatch(actions.predictionCancelled(state)),
        /** @param {boolean} on */
        setVote: (on) => dispatch(actions.voteSet(state, on)),
        nextQuestion: () => dispatch(actions.questionReopened(state)),
        backToQuestion: () => dispatch(actions.questionReopened(state)),
        backToVerdict: () => dispatch(actions.verdictShownAgain(state)),
        openCopyForm: () => dispatch(actions.copyFormOpened(state)),
        closeCopyForm: () => dispatch(actions.copyFormClosed(state)),
        /**
         * The link of an exercise of this scenario, from the step in view,
         * with the title and the prompt typed, in the page's language, once
         * the engine has read it
         * as it will when the link is opened; null when it would refuse it
         * (the form says why).
         * @param {{ title: string, prompt: string }} words
         */
        makeExerciseLink(words) {
            const link = inLanguage(exerciseFragment(state.session?.capacity ?? 0, state.operations, state.step, words), state.language);
            const { refusal } = engine.checkLink(link);
            dispatch(actions.exerciseLinkChecked(state, refusal));
            return refusal === null ? link : null;
        },
        /** @param {string} language */
        setLanguage: (language) => dispatch(actions.languageChosen(state, language)),
        /** The address written now, as before a copy or when the page is hidden. */
        flushAddress,
    };
}

/** @typedef {ReturnType<typeof createController>} Controller */
