// What a verdict teaches (teach.js), without a browser: for each wrong
// answer said, its question, the slip rules.json names for it under the
// rule the engine reported, and the line of put or get that decided it with
// the values beside it at that step (why.js), from the marks the page's
// build gave the page; answers of one slip and one line taught together; an
// answer left unsaid in a class vote teaches nothing; print's wrong counts
// are marked on the ring by the slots' states.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { questionLabel } from '../../page/present.js';
import { countedStates, lessonsOf } from '../../page/teach.js';
import { whyOf } from '../../page/why.js';
import { builtPage, openPage, readerOf, texts } from './page.mjs';

/** @typedef {import('../../page/state.js').PageState} PageState */

const { ruleData, codeTexts } = builtPage();

/**
 * The lessons of the state's verdict: each one's questions, slip, and the
 * line that decided it with what it says beside it.
 * @param {PageState} state
 */
function taught(state) {
    const verdict = /** @type {import('../../page/practice.js').Verdict} */ (state.practice.verdict);
    const why = whyOf(texts, ruleData.marks, state);
    return lessonsOf(texts, ruleData, verdict, (name) => questionLabel(texts, name)).map(({ names, slip, line }) => {
        if (line === undefined) return { names, slip };
        return { names, slip, line: codeTexts[line.name][line.index].trim(), said: why[line.name].lines[line.index].note?.join('') ?? '' };
    });
}

/** A lesson as a case writes it: the questions' labels, the slip's key, the line and its values. */
const lesson = (/** @type {string[]} */ names, /** @type {string} */ slip, /** @type {string} */ line = '', /** @type {string} */ said = '') => ({
    names, slip: String(texts.catalogue.slips[slip]), ...(line ? { line, said } : {}),
});

const wrap = 'capacity=3&ops=put+1,put+2,get&practice=put+3,put+4';
const next = 'last = (last == capacity - 1) ? 0 : last + 1;';
const full = 'if (count >= capacity) {';
const wrongPut = { outcome: 'done', slot: 3, first: 1, last: 3, count: 3 };

describe('the lesson of a verdict', () => {
    const cases = [
        {
            name: 'a put into the next slot: slot and last share their slip and their line, count has its own',
            link: wrap, answers: [wrongPut],
            lessons: [lesson(['Slot it writes', 'last after it'], 'next-slot', next, 'last = (1 == 3 - 1) ? 0 : 1 + 1 gives 2'),
                lesson(['count after it'], 'count-put', '++count;', 'count = 1 + 1 gives 2')],
        },
        {
            name: 'a put that wraps: the slip says the ring wraps, and the line gives 0',
            link: wrap, answers: [{ outcome: 'done', slot: 2, first: 1, last: 2, count: 2 }, wrongPut],
            lessons: [lesson(['Slot it writes', 'last after it'], 'wrap-last', next, 'last = (2 == 3 - 1) ? 0 : 2 + 1 gives 0')],
        },
        {
            name: 'a put refused when full: its test decided every answer, each slip its own',
            link: 'capacity=3&ops=put+1,put+2,put+3&practice=put+4', answers: [{ outcome: 'done', slot: 0, first: 0, last: 0, count: 3 }],
            lessons: [lesson(['The operation is'], 'full', full, '3 >= 3 is true'), lesson(['last after it'], 'refused-same', full, '3 >= 3 is true')],
        },
        {
            name: 'a get that is done: the value, first and count each from their own line',
            link: 'capacity=3&ops=put+1,put+2&practice=get', answers: [{ outcome: 'done', value: 2, first: 0, last: 1, count: 2 }],
            lessons: [lesson(['Value it returns'], 'get-value', 'value = storage[static_cast<std::uint32_t>(first)];', ''),
                lesson(['first after it'], 'get-first', 'first = (first == capacity - 1) ? 0 : first + 1;', 'first = (0 == 3 - 1) ? 0 : 0 + 1 gives 1'),
                lesson(['count after it'], 'count-get', '--count;', 'count = 2 - 1 gives 1')],
        },
        {
            name: 'print\'s wrong counts: their slips, and no line, since print follows no rule',
            link: 'capacity=5&ops=put+1,put+2,put+3,get&practice=print', answers: [{ count: 2, removed: 0, never: 3 }],
            lessons: [lesson(['Slots drawn removed, in brackets'], 'removed'), lesson(['Slots never written, drawn as dots'], 'never')],
        },
        {
            name: 'a class vote teaches only the answers said: the slot, not first, last or count, which nobody gave',
            link: wrap, vote: true, answers: [{ outcome: 'done', slot: 1 }],
            lessons: [lesson(['Slot it writes'], 'next-slot', next, 'last = (1 == 3 - 1) ? 0 : 1 + 1 gives 2')],
        },
        {
            name: 'a class vote revealed with nothing said teaches nothing',
            link: wrap, vote: true, answers: [{}],
            lessons: [],
        },
        {
            name: 'a prediction wholly right teaches nothing',
            link: wrap, answers: [{ outcome: 'done', slot: 2, first: 1, last: 2, count: 2 }],
            lessons: [],
        },
    ];
    for (const { name, link, vote = false, answers, lessons } of cases) {
        test(name, async () => {
            const { controller } = await openPage(link);
            controller.setVote(vote);
            for (const [index, given] of answers.entries()) {
                if (index > 0) controller.nextQuestion();
                controller.check(readerOf(given));
            }
            assert.ok(controller.state.practice.verdict, 'a verdict');
            assert.deepEqual(taught(controller.state), lessons);
        });
    }
});

describe('print\'s wrong counts marked on the ring', () => {
    const cases = [
        { name: 'the removed and never-written slots, for their wrong counts', answers: { count: 2, removed: 0, never: 3 }, states: ['removed', 'never-written'] },
        { name: 'the held slots, for a wrong count', answers: { count: 3, removed: 1, never: 2 }, states: ['held'] },
        { name: 'none for counts right', answers: { count: 2, removed: 1, never: 2 }, states: [] },
    ];
    for (const { name, answers, states } of cases) {
        test(name, async () => {
            const { controller } = await openPage('capacity=5&ops=put+1,put+2,put+3,get&practice=print');
            controller.check(readerOf(answers));
            assert.deepEqual(countedStates(/** @type {any} */ (controller.state.practice.verdict)), states);
        });
    }
});
