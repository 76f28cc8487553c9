// The actions of state.js as a table: a state (reached through the page's
// controller, as a user reaches it), an action, and a real answer of the
// engine -> the next state, for the decisions that matter: which step is
// shown after an answer, the operations after a new session, an added
// operation and an Undo, the note of steps set aside and brought back, how
// the address is written, and practice: a question leaving an exercise, a
// judged prediction moving the exercise and the score, an answer taken
// back, and whether Undo acts in an exercise.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { followLines } from '../../page/lines.js';
import { judge, kindOfWords } from '../../page/practice.js';
import * as actions from '../../page/state.js';
import { answersOf, commandWords, traceRows } from '../wandering.mjs';

/**
 * A case's act that runs `call` on the engine and hands its answer over as
 * an operation the user asked for, with the step it puts in view.
 * @param {(engine: import('../../page/engine.js').Engine) => import('../../page/engine.js').Answer} call
 */
const operatedBy = (call) => (/** @type {{ state: any, engine: any, seen: any }} */ { state, engine, seen }) => {
    const reply = call(engine);
    return actions.operated(state, reply, seen(reply));
};
import { openPage, readerOf } from './page.mjs';

/** @typedef {import('../../page/state.js').PageState} PageState */
/** @typedef {import('../../page/engine.js').Engine} Engine */
/** @typedef {import('../../page/engine.js').Answer} Answer */
/** @typedef {import('../../page/controller.js').Controller} Controller */

/**
 * What the engine says of step `target` of its session, as the controller
 * asks for it: the planner's lines, the row and the row before it, and
 * after a new session its operations.
 * @param {Engine} engine
 * @param {PageState} state
 * @param {number} target
 * @param {Answer} [reply]
 */
function seenOf(engine, state, target, reply) {
    const news = reply ? { rewrite: reply.rewrite, brought: reply.added ? reply.steps : -1, lines: reply } : {};
    const lines = followLines(state.lines, target, news, engine.lines);
    const row = reply && target === reply.steps ? reply.row : engine.row(target);
    return { lines, row, before: target > 0 ? engine.row(target - 1) : row, operations: reply?.reset ? engine.operations() : undefined };
}

/**
 * A case's world: the state the controller reached, its engine, and the
 * step an answer is seen at.
 * @typedef {{ state: PageState, engine: Engine, seen: (reply: Answer, target?: number) => import('../../page/state.js').Seen,
 *   verdict: (reply: Answer, right: boolean) => import('../../page/practice.js').Verdict }} World
 */

/**
 * The state the controller reaches from `link` through `prepare`, once
 * the page is idle (its address written), and the engine behind it.
 * @param {string} link
 * @param {(controller: Controller) => void} [prepare]
 * @returns {Promise<World>}
 */
async function worldOf(link, prepare = () => {}) {
    const page = await openPage(link);
    prepare(page.controller);
    page.idle();
    const { state } = page.controller;
    const { engine } = page;
    return {
        state,
        engine,
        seen: (reply, target = actions.stepAfter(state, reply, false)) => seenOf(engine, state, target, reply),
        // The verdict on the operation the reply ran, for a prediction
        // made from queue-trace's row of it: right, or with the count off.
        verdict: (reply, right) => {
            const words = commandWords(reply.capacity, engine.operations());
            const answers = answersOf(traceRows(words).rows[reply.steps][0]);
            const prediction = right ? answers : { ...answers, count: answers.count + 1 };
            return judge(reply.operation, kindOfWords(reply.operation), prediction, reply.row);
        },
    };
}

const link = 'capacity=3&ops=put+1,put+2,put+3';
const wrap = 'capacity=3&ops=put+1,put+2,get&practice=put+3,put+4';
/** A right prediction of "put 3" in the wrap's queue (queue-trace: put 3 into slot 2). */
const put3Right = readerOf(answersOf(traceRows(['3', 'put', '1', 'put', '2', 'get', 'put', '3']).rows[4][0]));
/** @param {Controller} controller */
const stepBackTwice = (controller) => {
    controller.back();
    controller.back();
};

/**
 * @typedef {{ name: string, link: string, prepare?: (controller: Controller) => void,
 *   act: (world: World) => PageState, then: (next: PageState, world: World) => void }} ActionCase
 */

/** @type {Record<string, ActionCase[]>} */
const tables = {
    'the step shown after an answer': [
        {
            name: 'an operation\'s answer shows its newest step, its row, and moves from the step before',
            link,
            act: operatedBy((engine) => engine.get()),
            then: (next, { engine }) => {
                assert.deepEqual([next.step, next.motion, next.status], [4, true, { kind: 'step' }]);
                assert.deepEqual(next.row, engine.row(4));
                assert.deepEqual(next.before, engine.row(3));
            },
        },
        {
            name: 'an Undo\'s answer shows the newest step that is left, wherever the step in view was',
            link,
            prepare: stepBackTwice,
            act: operatedBy((engine) => engine.undo()),
            then: (next, { engine }) => {
                assert.equal(next.step, 2);
                assert.deepEqual(next.row, engine.row(2));
            },
        },
        {
            name: 'a refusal keeps the step in view and its lines, and only shows its message',
            link,
            prepare: stepBackTwice,
            act: ({ state, engine }) => actions.operated(state, engine.put('x'), null),
            then: (next, { state }) => {
                assert.deepEqual([next.step, next.lines, next.session, next.status], [1, state.lines, state.session, null]);
                assert.equal(next.message?.refusal.kind, 'not-a-number');
                assert.equal(next.message?.capacity, 3);
            },
        },
        {
            name: 'kept, the step in view stays while the session still has it',
            link,
            prepare: stepBackTwice,
            act: ({ state, engine, seen }) => {
                const reply = engine.undo();
                return actions.answered(state, reply, seen(reply, actions.stepAfter(state, reply, true)), { keepStep: true });
            },
            then: (next) => assert.equal(next.step, 1),
        },
        {
            name: 'kept, the step in view gives way to the newest once the session no longer has it',
            link,
            act: ({ state, engine, seen }) => {
                const reply = engine.undo();
                return actions.answered(state, reply, seen(reply, actions.stepAfter(state, reply, true)), { keepStep: true });
            },
            then: (next) => assert.equal(next.step, 2),
        },
        {
            name: 'a link that loads nothing keeps the learner\'s queue, its steps and Undo, says why, and writes the learner\'s address again',
            link,
            prepare: (controller) => controller.back(),
            act: ({ state, engine }) => actions.opened(state, engine.openLink('capacity=3&ops=pat'), null, 'capacity=3&ops=pat'),
            then: (next, { state }) => {
                assert.deepEqual([next.session, next.step, next.operations, next.status], [state.session, state.step, state.operations, null]);
                assert.equal(actions.canUndo(next), true);
                assert.deepEqual(next.address, { mode: 'replace', written: false });
                assert.equal(next.message?.refusal.from, 'link');
            },
        },
    ],
    'Play and stepping': [
        {
            name: 'a step is drawn moving only when it is the step after the one in view',
            link,
            prepare: stepBackTwice,
            act: ({ state, engine }) => {
                const forward = actions.steppedTo(state, 2, seenOf(engine, state, 2));
                return actions.steppedTo(forward, 0, seenOf(engine, forward, 0));
            },
            then: (next, { engine }) => {
                assert.deepEqual([next.step, next.motion, next.status], [0, false, { kind: 'step' }]);
                assert.deepEqual([next.row, next.before], [engine.row(0), engine.row(0)]);
            },
        },
        {
            name: 'Play does not start on a scenario without steps',
            link: 'capacity=3',
            act: ({ state }) => actions.played(state),
            then: (next) => assert.equal(next.playing, false),
        },
        {
            name: 'the demonstration opens at its fresh queue, plays, and is a new entry of the history',
            link: wrap,
            act: ({ state, engine }) => {
                const steps = engine.startDemonstration();
                for (let step = 0; step < steps; ++step) engine.demonstrationStep(step);
                const reply = engine.session();
                return actions.demonstrationOpened(state, reply, seenOf(engine, state, 0, reply));
            },
            then: (next, { engine }) => {
                assert.deepEqual([next.step, next.playing, next.demonstration, next.address], [0, true, true, { mode: 'push', written: false }]);
                assert.deepEqual([next.practice.exercise, next.practice.pending], [null, null]);
                assert.deepEqual(next.operations, engine.operations());
            },
        },
        {
            name: 'Play reaching the last step of the demonstration says the demonstration ended',
            link,
            act: ({ state }) => actions.playEnded({ ...state, demonstration: true, playing: true }),
            then: (next) => assert.deepEqual([next.playing, next.status], [false, { kind: 'demonstration-ended' }]),
        },
    ],
    'the operations after an answer': [
        {
            name: 'an added operation follows those kept',
            link,
            act: operatedBy((engine) => engine.print()),
            then: (next, { engine }) => assert.deepEqual(next.operations, engine.operations()),
        },
        {
            name: 'an operation at an earlier step follows the steps before it only',
            link,
            prepare: stepBackTwice,
            act: ({ state, engine, seen }) => {
                engine.continueFrom(1);
                const reply = engine.get();
                return actions.operated(state, reply, seen(reply));
            },
            then: (next, { engine }) => assert.deepEqual(next.operations, engine.operations()),
        },
        {
            name: 'an Undo keeps those before the step it takes back',
            link,
            act: operatedBy((engine) => engine.undo()),
            then: (next, { engine }) => assert.deepEqual(next.operations, engine.operations()),
        },
        {
            name: 'a new session has the engine\'s list',
            link,
            act: ({ state, engine, seen }) => {
                const reply = engine.openLink('capacity=2&ops=put+7,get');
                return actions.opened(state, reply, seen(reply), 'capacity=2&ops=put+7,get');
            },
            then: (next, { engine }) => assert.deepEqual(next.operations, engine.operations()),
        },
        {
            name: 'the Undo of New queue brings back the engine\'s list of the session it replaced',
            link,
            prepare: (controller) => controller.newQueue('5'),
            act: operatedBy((engine) => engine.undo()),
            then: (next, { engine }) => {
                assert.deepEqual(next.operations, engine.operations());
                assert.deepEqual([next.session?.capacity, next.step], [3, 3]);
            },
        },
    ],
    'the note of steps set aside and brought back': [
        {
            name: 'an operation at an earlier step notes how many steps it set aside, and the step it continued from',
            link,
            prepare: stepBackTwice,
            act: ({ state, engine, seen }) => {
                engine.continueFrom(1);
                const reply = engine.get();
                return actions.operated(state, reply, seen(reply));
            },
            then: (next) => assert.deepEqual(next.note, { dropped: 2, restored: 0, step: 1 }),
        },
        {
            name: 'the Undo right after notes the steps it brought back',
            link,
            prepare: (controller) => {
                stepBackTwice(controller);
                controller.get();
            },
            act: operatedBy((engine) => engine.undo()),
            then: (next) => assert.deepEqual(next.note, { dropped: 0, restored: 2, step: 2 }),
        },
        {
            name: 'a plain operation clears the note',
            link,
            prepare: (controller) => {
                stepBackTwice(controller);
                controller.get();
            },
            act: operatedBy((engine) => engine.get()),
            then: (next) => assert.equal(next.note, null),
        },
        {
            name: 'a refusal leaves the note as it was',
            link,
            prepare: (controller) => {
                stepBackTwice(controller);
                controller.get();
            },
            act: ({ state, engine }) => actions.operated(state, engine.newQueue('0'), null),
            then: (next, { state }) => assert.deepEqual(next.note, state.note),
        },
    ],
    'how the address is written': [
        {
            name: 'an operation writes it into the current entry of the history',
            link,
            act: operatedBy((engine) => engine.get()),
            then: (next) => assert.deepEqual(next.address, { mode: 'replace', written: false }),
        },
        {
            name: 'New queue writes it into a new entry',
            link,
            act: ({ state, engine, seen }) => {
                const reply = engine.newQueue('4');
                return actions.operated(state, reply, seen(reply), { address: 'push' });
            },
            then: (next) => assert.deepEqual(next.address, { mode: 'push', written: false }),
        },
        {
            name: 'a new entry not yet written stays a new entry when an operation follows',
            link,
            act: ({ state, engine, seen }) => {
                const renewed = engine.newQueue('4');
                const pushed = actions.operated(state, renewed, seen(renewed), { address: 'push' });
                const reply = engine.put('1');
                return actions.operated(pushed, reply, seenOf(engine, pushed, 1, reply));
            },
            then: (next) => assert.deepEqual(next.address, { mode: 'push', written: false }),
        },
        {
            name: 'once the new entry is written, the next operation replaces it',
            link,
            act: ({ state, engine, seen }) => {
                const renewed = engine.newQueue('4');
                const written = actions.addressWritten(actions.operated(state, renewed, seen(renewed), { address: 'push' }));
                const reply = engine.put('1');
                return actions.operated(written, reply, seenOf(engine, written, 1, reply));
            },
            then: (next) => assert.deepEqual(next.address, { mode: 'replace', written: false }),
        },
        {
            name: 'a link opened has its address written whole, what it left out with it',
            link,
            act: ({ state, engine, seen }) => {
                const reply = engine.openLink('capacity=2');
                return actions.opened(state, reply, seen(reply), 'capacity=2');
            },
            then: (next) => assert.deepEqual(next.address, { mode: 'replace', written: false }),
        },
        {
            name: 'a refusal leaves the address as it was',
            link,
            act: ({ state, engine }) => actions.operated(state, engine.put(''), null),
            then: (next, { state }) => assert.equal(next.address, state.address),
        },
        {
            name: 'a judged prediction in an exercise writes the address, which says what was predicted',
            link: wrap,
            act: ({ state, engine, seen, verdict }) => {
                const reply = engine.run('put 3');
                return actions.predictionJudged(state, reply, seen(reply), verdict(reply, true));
            },
            then: (next) => assert.deepEqual(next.address, { mode: 'replace', written: false }),
        },
        {
            name: 'the projector view turned on or off writes the address, which says the view',
            link,
            act: ({ state }) => actions.projectorSet(state, true),
            then: (next) => assert.deepEqual([next.projector, next.address], [true, { mode: 'replace', written: false }]),
        },
        {
            name: 'the projector view asked for again as it is leaves the address',
            link,
            act: ({ state }) => actions.projectorSet(state, false),
            then: (next, { state }) => assert.equal(next, state),
        },
        {
            name: 'a link that names the projector view turns it on',
            link,
            act: ({ state, engine, seen }) => {
                const reply = engine.openLink('capacity=2&view=projector');
                return actions.opened(state, reply, seen(reply), 'capacity=2');
            },
            then: (next) => assert.deepEqual([next.projector, next.address], [true, { mode: 'replace', written: false }]),
        },
        {
            name: 'a link that names no view keeps the projector view on, and the address is written to say so',
            link,
            act: ({ state, engine, seen }) => {
                const projecting = actions.addressWritten(actions.projectorSet(state, true));
                const reply = engine.openLink('capacity=2');
                return actions.opened(projecting, reply, seen(reply), 'capacity=2');
            },
            then: (next) => assert.deepEqual([next.projector, next.address], [true, { mode: 'replace', written: false }]),
        },
        {
            name: 'a question that leaves the exercise makes the address the scenario\'s again',
            link: wrap,
            prepare: (controller) => controller.check(put3Right),
            act: ({ state }) => actions.asked(state, 'get'),
            then: (next) => assert.deepEqual(next.address, { mode: 'replace', written: false }),
        },
        {
            name: 'a question of the exercise leaves the address, its link',
            link: wrap,
            prepare: (controller) => controller.check(put3Right),
            act: ({ state }) => actions.asked(state, 'put 4'),
            then: (next, { state }) => assert.equal(next.address, state.address),
        },
        {
            name: 'practice off in an exercise makes the address the scenario\'s again',
            link: wrap,
            act: ({ state }) => actions.practiceSet(state, false),
            then: (next) => assert.deepEqual(next.address, { mode: 'replace', written: false }),
        },
        {
            name: 'practice off outside an exercise writes the address, which said mode=practice',
            link,
            prepare: (controller) => controller.setPractice(true),
            act: ({ state }) => actions.practiceSet(state, false),
            then: (next) => assert.deepEqual(next.address, { mode: 'replace', written: false }),
        },
        {
            name: 'a judged prediction outside an exercise writes the address',
            link,
            prepare: (controller) => {
                controller.setPractice(true);
                controller.get();
            },
            act: ({ state, engine, seen, verdict }) => {
                const reply = engine.run('get');
                return actions.predictionJudged(state, reply, seen(reply), verdict(reply, true));
            },
            then: (next) => assert.deepEqual(next.address, { mode: 'replace', written: false }),
        },
    ],
    'practice and exercises': [
        {
            name: 'asked for the exercise\'s next operation, the question stays in the exercise',
            link: wrap,
            prepare: (controller) => controller.cancelPrediction(),
            act: ({ state }) => actions.asked(state, 'put 3'),
            then: (next, { state }) => {
                assert.equal(next.practice.exercise, state.practice.exercise);
                assert.equal(next.practice.pending, 'put 3');
            },
        },
        {
            name: 'asked for another operation, the question leaves the exercise',
            link: wrap,
            act: ({ state }) => actions.asked(state, 'get'),
            then: (next) => assert.deepEqual([next.practice.exercise, next.practice.pending], [null, 'get']),
        },
        {
            name: 'a question ends Play and puts the verdict and the message away',
            link: wrap,
            prepare: (controller) => {
                controller.check(put3Right);
                controller.put('x');
                controller.play();
            },
            act: ({ state }) => actions.asked(state, 'put 4'),
            then: (next, { state }) => {
                assert.deepEqual([state.playing, state.practice.verdict !== null, state.message !== null], [true, true, true], 'the case\'s own state');
                assert.deepEqual([next.playing, next.practice.verdict, next.message], [false, null, null]);
            },
        },
        {
            name: 'a right prediction moves the exercise to its next question, run from the new step, and counts as right',
            link: wrap,
            act: ({ state, engine, seen, verdict }) => {
                const reply = engine.run('put 3');
                return actions.predictionJudged(state, reply, seen(reply), verdict(reply, true));
            },
            then: (next) => {
                const { exercise, pending, verdict } = next.practice;
                assert.deepEqual([exercise?.next, exercise?.answers.map((answer) => answer.right), exercise?.at, actions.scoreOf(next.practice), pending, verdict?.right],
                    [1, [true], 4, { right: 1, made: 1, answersRight: 5, answers: 5 }, null, true]);
                assert.equal(next.step, 4);
            },
        },
        {
            name: 'a wrong prediction counts as made, not as right',
            link: wrap,
            act: ({ state, engine, seen, verdict }) => {
                const reply = engine.run('put 3');
                return actions.predictionJudged(state, reply, seen(reply), verdict(reply, false));
            },
            then: (next) => {
                assert.deepEqual([next.practice.exercise?.answers.map((answer) => answer.right), actions.scoreOf(next.practice)],
                    [[false], { right: 0, made: 1, answersRight: 4, answers: 5 }]);
                assert.equal(next.practice.verdict?.marks.find((mark) => mark.name === 'count')?.right, false);
            },
        },
        {
            name: 'an answer taken back asks its question again, from the step before it, and the score forgets it',
            link: wrap,
            prepare: (controller) => controller.check(put3Right),
            act: ({ state, engine, seen }) => {
                const reply = engine.undo();
                return actions.answerTakenBack(state, reply, seen(reply));
            },
            then: (next) => {
                const { exercise, pending, verdict } = next.practice;
                assert.deepEqual([exercise?.next, exercise?.answers, exercise?.at, actions.scoreOf(next.practice), pending, verdict],
                    [0, [], 3, { right: 0, made: 0, answersRight: 0, answers: 0 }, 'put 3', null]);
                assert.deepEqual([next.step, next.address], [3, { mode: 'replace', written: false }], 'the address forgets the answer');
            },
        },
        {
            name: 'an answer taken back ends Play',
            link: wrap,
            prepare: (controller) => {
                controller.check(put3Right);
                controller.play();
            },
            act: ({ state, engine, seen }) => {
                const reply = engine.undo();
                return actions.answerTakenBack(state, reply, seen(reply));
            },
            then: (next, { state }) => {
                assert.equal(state.playing, true, 'the case\'s own state');
                assert.equal(next.playing, false);
            },
        },
        {
            name: 'an Undo asked for puts the verdict away, which spoke of another ring',
            link,
            prepare: (controller) => {
                controller.setPractice(true);
                controller.get();
                controller.check(readerOf(answersOf(traceRows(['3', 'put', '1', 'put', '2', 'put', '3', 'get']).rows[4][0])));
            },
            act: operatedBy((engine) => engine.undo()),
            then: (next, { state }) => {
                assert.notEqual(state.practice.verdict, null, 'the case\'s own state');
                assert.equal(next.practice.verdict, null);
            },
        },
        {
            name: 'a link that is no exercise ends the exercise that ran, and puts its verdict away',
            link: wrap,
            prepare: (controller) => controller.check(put3Right),
            act: ({ state, engine, seen }) => {
                const reply = engine.openLink(link);
                return actions.opened(state, reply, seen(reply), link);
            },
            then: (next) => assert.deepEqual([next.practice.exercise, next.practice.verdict, next.practice.pending], [null, null, null]),
        },
        {
            name: 'practice off ends the exercise and its question, and its score with it: the score is of the verdicts held',
            link: wrap,
            prepare: (controller) => controller.check(put3Right),
            act: ({ state }) => actions.practiceSet(state, false),
            then: (next) => {
                const { on, exercise, pending, verdict } = next.practice;
                assert.deepEqual([on, exercise, pending, verdict, actions.scoreOf(next.practice)], [false, null, null, null, { right: 0, made: 0, answersRight: 0, answers: 0 }]);
            },
        },
        {
            name: 'an operation that begins a new session ends the exercise and its question',
            link: wrap,
            act: ({ state, engine, seen }) => {
                const reply = engine.newQueue('2');
                return actions.operated(state, reply, seen(reply), { address: 'push' });
            },
            then: (next) => assert.deepEqual([next.practice.exercise, next.practice.pending, next.practice.on], [null, null, true]),
        },
        {
            name: 'a link of an exercise starts it from its newest step, and asks its first question',
            link,
            act: ({ state, engine, seen }) => {
                const titled = `${wrap}&title=The+wrap&prompt=Follow+last`;
                const reply = engine.openLink(titled);
                return actions.opened(state, reply, seen(reply), titled);
            },
            then: (next) => {
                const { on, exercise, pending } = next.practice;
                // The title and the prompt are the engine's, read from the link.
                assert.deepEqual([on, exercise?.title, exercise?.prompt, exercise?.fragment, exercise?.practice, exercise?.at, pending],
                    [true, 'The wrap', 'Follow last', `${wrap}&title=The+wrap&prompt=Follow+last`, ['put 3', 'put 4'], 3, 'put 3']);
            },
        },
    ],
};

describe('the actions of state.js', () => {
    for (const [title, cases] of Object.entries(tables)) {
        describe(title, () => {
            for (const { name, link: given, prepare, act, then } of cases) {
                test(name, async () => {
                    const world = await worldOf(given, prepare);
                    then(act(world), world);
                });
            }
        });
    }

    test('a new session\'s answer without its operations is refused', async () => {
        const { state, engine, seen } = await worldOf(link);
        const reply = engine.newQueue('2');
        assert.throws(() => actions.answered(state, reply, { ...seen(reply), operations: undefined }), /operations/);
    });

    test('no answer of an exercise to take back before its first', async () => {
        const { state, engine, seen } = await worldOf(wrap);
        engine.put('9');
        const reply = engine.undo();
        assert.throws(() => actions.answerTakenBack(state, reply, seen(reply)), /no answer/);
    });

    describe('whether Undo acts', () => {
        const cases = [
            { name: 'not in an exercise before its first answer', link: wrap, prepare: () => {}, undo: false },
            { name: 'in an exercise once an answer is there to take back', link: wrap, prepare: (/** @type {Controller} */ controller) => controller.check(put3Right), undo: true },
            { name: 'outside an exercise, when the engine has a step to undo', link, prepare: () => {}, undo: true },
            { name: 'outside an exercise, not on a fresh queue with nothing to undo', link: 'capacity=3', prepare: () => {}, undo: false },
            { name: 'after New queue on it, to bring the queue back', link: 'capacity=3', prepare: (/** @type {Controller} */ controller) => controller.newQueue('4'), undo: true },
        ];
        for (const { name, link: given, prepare, undo } of cases) {
            test(name, async () => {
                const { state } = await worldOf(given, prepare);
                assert.equal(actions.canUndo(state), undo);
            });
        }
    });
});
