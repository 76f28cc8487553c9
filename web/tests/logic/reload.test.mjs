// An exercise over a reload: what the address keeps of it (the view, the
// language, each prediction made so far) brings a page opened on it back
// to the question, the verdicts and the score it had, whatever the
// predictions were: wholly right, a vote revealed with nothing or part of
// it said, an outcome predicted wrongly (so that a question it asks is not
// marked), numbers as long as a prediction may hold, the exercise answered
// to its end. The wandering (wandering.test.mjs) reloads after every one of
// its actions too; these are the cases it does not reach.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { answersOf, traceRows } from '../wandering.mjs';
import { scoreOf } from '../../page/state.js';
import { checkReloaded } from './check.mjs';
import { openPage, readerOf } from './page.mjs';

/** @typedef {import('./page.mjs').NodePage} NodePage */

const wrap = 'capacity=3&ops=put+1,put+2,get&practice=put+3,put+4&title=The+wrap';

/** What queue-trace says of `put 3` after the wrap's scenario: the right prediction. */
const put3 = answersOf(traceRows(['3', 'put', '1', 'put', '2', 'get', 'put', '3']).rows[4][0]);

/**
 * Each case: the link opened, what is done on it, and what the reloaded
 * page must show besides what checkReloaded compares.
 * @type {{ name: string, link: string, act: (page: NodePage) => void, then?: (reloaded: NodePage) => void }[]}
 */
const cases = [
    {
        name: 'one question answered wholly right, in the projector view',
        link: `${wrap}&view=projector`,
        act: ({ controller }) => controller.check(readerOf(put3)),
        then: ({ controller: { state } }) => assert.deepEqual([state.projector, state.practice.verdict?.right], [true, true]),
    },
    {
        name: 'the projector view turned on in the exercise, after its first answer',
        link: wrap,
        act: ({ controller }) => {
            controller.check(readerOf({ ...put3, count: 9 }));
            controller.setProjector(true);
            controller.nextQuestion();
        },
        then: ({ controller: { state } }) => assert.deepEqual([state.projector, scoreOf(state.practice).answersRight], [true, 4]),
    },
    {
        name: 'a class vote revealed with nothing said: no prediction made, none scored',
        link: wrap,
        act: ({ controller }) => {
            controller.setVote(true);
            controller.check(readerOf({}));
        },
        then: ({ controller: { state } }) => assert.deepEqual([state.practice.verdict?.said, scoreOf(state.practice).made], [false, 0]),
    },
    {
        name: 'a class vote with part of the answers said',
        link: wrap,
        act: ({ controller }) => {
            controller.setVote(true);
            controller.check(readerOf({ slot: put3.slot, count: 4 }));
        },
        then: ({ controller: { state } }) => assert.deepEqual(scoreOf(state.practice), { right: 0, made: 1, answersRight: 1, answers: 2 }),
    },
    {
        name: 'a put predicted refused that was done, so its slot was not asked',
        link: wrap,
        act: ({ controller }) => controller.check(readerOf({ outcome: 'refused', first: put3.first, last: put3.last, count: put3.count })),
        then: ({ controller: { state } }) => assert.equal(state.practice.verdict?.marks.find((mark) => mark.name === 'slot')?.you, undefined),
    },
    {
        name: 'numbers as long as a prediction may hold, and minus zero',
        link: wrap,
        act: ({ controller }) => controller.check(readerOf({ ...put3, slot: '-999999999999999', first: '-0', last: '000000000000002' })),
        then: ({ controller: { state } }) => assert.deepEqual(state.practice.verdict?.marks.slice(1, 4).map((mark) => mark.you), [-999999999999999, 0, 2]),
    },
    {
        name: 'every question answered, in Czech: the end of the exercise',
        link: `${wrap}&lang=cs`,
        act: ({ controller }) => {
            controller.check(readerOf(put3));
            controller.nextQuestion();
            controller.check(readerOf({ outcome: 'done', slot: 0, first: 0, last: 0, count: 3 }));
        },
        then: ({ controller: { state } }) => {
            assert.deepEqual([state.language, state.practice.exercise?.next, state.practice.pending], ['cs', 2, null]);
        },
    },
    {
        name: 'an answer taken back by Undo: the first question again',
        link: wrap,
        act: ({ controller }) => {
            controller.check(readerOf(put3));
            controller.undo();
        },
        then: ({ controller: { state } }) => assert.deepEqual([state.practice.exercise?.answers, state.practice.pending], [[], 'put 3']),
    },
];

describe('an exercise reloaded from its address stands where it stood', () => {
    for (const { name, link, act, then } of cases) {
        test(name, async () => {
            const page = await openPage(link);
            act(page);
            page.idle();
            const reloaded = await openPage(page.address);
            checkReloaded(page, reloaded, name);
            then?.(reloaded);
        });
    }
});

describe('a prediction the address could not hold exactly', () => {
    test('a number of more digits than a prediction may have is refused before anything runs, and says how many it may have', async () => {
        const page = await openPage(wrap);
        const { longestNumberPredicted } = page.controller.state.session?.limits ?? {};
        assert.equal(longestNumberPredicted, 15);
        const typed = `-${'9'.repeat(longestNumberPredicted + 1)}`;
        page.controller.check(readerOf({ ...put3, count: typed }));
        const { practice, step } = page.controller.state;
        assert.deepEqual([practice.problem, practice.verdict, step], [{ name: 'count', typed, digits: longestNumberPredicted }, null, 3]);
    });
});
