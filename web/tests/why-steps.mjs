// "Why it happened" at the steps of one scenario, as the learner reads it:
// which lines of put and get ran and which tests came out false, and the
// values beside them, with the check that those values are the Trace's.
// The browser's test (why.test.mjs) reads them from the page drawn, the
// Node test of the page's logic (logic/why.test.mjs) from what why.js
// works out for the same steps.
import assert from 'node:assert/strict';

// One scenario of capacity 3 that meets every rule, and for the steps of
// the table what the C++ panel shows at each: the lines marked ran and
// false (by their words), and beside a line the values at that step, as
// the learner reads them (without the arrow before them).
export const scenario = 'put+1,put+4,put+5,put+6,get,put+7,get,get,get,get,put+8';
export const wrapStep = 6;
export const getStep = 5;
const putLines = {
    full: 'if (count >= capacity) {',
    empty: 'if (count <= 0) {',
    refused: 'return false;',
    first: 'first = 0;',
    last: 'last = 0;',
    count: 'count = 1;',
    slotZero: 'storage[0] = value;',
    done: 'return true;',
    next: 'last = (last == capacity - 1) ? 0 : last + 1;',
    store: 'storage[static_cast<std::uint32_t>(last)] = value;',
    more: '++count;',
};
const getLines = {
    empty: 'if (count <= 0) {',
    refused: 'return false;',
    take: 'value = storage[static_cast<std::uint32_t>(first)];',
    next: 'first = (first == capacity - 1) ? 0 : first + 1;',
    less: '--count;',
    done: 'return true;',
};
const skipped = ', so the lines in its braces are skipped';
export const steps = [
    {
        step: 1, what: 'a put into the fresh queue', shown: 'put',
        ran: [putLines.empty, putLines.first, putLines.last, putLines.count, putLines.slotZero, putLines.done],
        false: [putLines.full],
        values: {
            [putLines.full]: `0 >= 3 is false${skipped}`,
            [putLines.empty]: '0 <= 0 is true',
            [putLines.first]: 'first was -1, now 0',
            [putLines.last]: 'last was -1, now 0',
            [putLines.count]: 'count was 0, now 1',
        },
    },
    {
        step: 2, what: 'a put that succeeds', shown: 'put',
        ran: [putLines.next, putLines.store, putLines.more, putLines.done],
        false: [putLines.full, putLines.empty],
        values: {
            [putLines.full]: `1 >= 3 is false${skipped}`,
            [putLines.empty]: `1 <= 0 is false${skipped}`,
            [putLines.next]: 'last = (0 == 3 - 1) ? 0 : 0 + 1 gives 1',
            [putLines.more]: 'count = 1 + 1 gives 2',
        },
    },
    {
        step: 4, what: 'a put refused when full', shown: 'put',
        ran: [putLines.full, putLines.refused],
        false: [],
        values: { [putLines.full]: '3 >= 3 is true' },
    },
    {
        step: getStep, what: 'a get that succeeds', shown: 'get',
        ran: [getLines.take, getLines.next, getLines.less, getLines.done],
        false: [getLines.empty],
        values: {
            [getLines.empty]: `3 <= 0 is false${skipped}`,
            [getLines.next]: 'first = (0 == 3 - 1) ? 0 : 0 + 1 gives 1',
            [getLines.less]: 'count = 3 - 1 gives 2',
        },
    },
    {
        step: wrapStep, what: 'a put that wraps', shown: 'put',
        ran: [putLines.next, putLines.store, putLines.more, putLines.done],
        false: [putLines.full, putLines.empty],
        values: {
            [putLines.full]: `2 >= 3 is false${skipped}`,
            [putLines.empty]: `2 <= 0 is false${skipped}`,
            [putLines.next]: 'last = (2 == 3 - 1) ? 0 : 2 + 1 gives 0',
            [putLines.more]: 'count = 2 + 1 gives 3',
        },
    },
    {
        step: 8, what: 'a get that wraps', shown: 'get',
        ran: [getLines.take, getLines.next, getLines.less, getLines.done],
        false: [getLines.empty],
        values: {
            [getLines.empty]: `2 <= 0 is false${skipped}`,
            [getLines.next]: 'first = (2 == 3 - 1) ? 0 : 2 + 1 gives 0',
            [getLines.less]: 'count = 2 - 1 gives 1',
        },
    },
    {
        step: 10, what: 'a get refused when empty', shown: 'get',
        ran: [getLines.empty, getLines.refused],
        false: [],
        values: { [getLines.empty]: '0 <= 0 is true' },
    },
    {
        step: 11, what: 'a put into the drained queue, which starts again at slot 0', shown: 'put',
        ran: [putLines.empty, putLines.first, putLines.last, putLines.count, putLines.slotZero, putLines.done],
        false: [putLines.full],
        values: {
            [putLines.full]: `0 >= 3 is false${skipped}`,
            [putLines.empty]: '0 <= 0 is true',
            [putLines.first]: 'first was 1, now 0',
            [putLines.last]: 'last was 0, now 0',
            [putLines.count]: 'count was 0, now 1',
        },
    },
];

// What a line of the C++ sets, if anything: first, last or count.
const setBy = (text) => /^(?:\+\+|--)?(first|last|count)\b(?! ==)/.exec(text)?.[1];

/**
 * The values shown beside the lines are the Trace's: those of `before`,
 * the row before the step (first, last and count), put into the line's
 * test or expression, and what a line gave, the step's own row (`now`).
 * @param {Record<string, string>} values  each line's text and the values beside it
 * @param {{ first: number, last: number, count: number }} before
 * @param {{ first: number, last: number, count: number }} now
 * @param {string} what
 */
export function checkValuesOfTrace(values, before, now, what) {
    const withValues = (text) => text.replace(/\b(first|last|count|capacity)\b/g,
        (name) => String(name === 'capacity' ? 3 : before[name]));
    for (const [text, shown] of Object.entries(values)) {
        const field = setBy(text);
        const condition = /^if \((.*)\) \{$/.exec(text)?.[1];
        if (condition !== undefined) {
            assert.ok(shown.startsWith(`${withValues(condition)} is `), `${what}: ${shown}`);
        } else if (text.includes(' ? ')) {
            const [target, expression] = text.replace(/;$/, '').split(' = ');
            assert.equal(shown, `${target} = ${withValues(expression)} gives ${now[field]}`, what);
        } else {
            assert.match(shown, new RegExp(`(?:gives|was ${before[field]}, now) ${now[field]}$`), `${what}: ${shown}`);
        }
    }
}
