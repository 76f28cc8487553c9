// "Why it happened" without a browser: for each step of a scenario that
// meets every rule, the lines of put and get that why.js marks as ran and
// as tests that came out false for the rule the engine reported, the
// values it says beside them, and the definition it shows (whyOf), from
// the marks the page's build gave the page. The expected marks and values are the browser's test's
// (why-steps.mjs), and the values are checked against queue-trace's rows.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { markedFunctions, whyOf } from '../../page/why.js';
import { commandWords, rowFacts, traceRows } from '../wandering.mjs';
import { checkValuesOfTrace, scenario, steps } from '../why-steps.mjs';
import { builtPage, openPage, texts } from './page.mjs';

/** @typedef {import('../../page/state.js').PageState} PageState */

const { ruleData: { marks }, codeTexts, accountTexts } = builtPage();
const { rules } = JSON.parse(readFileSync(new URL('../../rules.json', import.meta.url), 'utf8'));

/**
 * Each line of put and get at the state's step: its text, its mark, and
 * what it says beside it ('' for nothing); and the definitions shown.
 * @param {PageState} state
 */
function whyAt(state) {
    const why = whyOf(texts, marks, state);
    return {
        shown: markedFunctions.filter((name) => why[name].shown),
        // The account's pieces marked, in each language one after another, as rules.json's plain words.
        account: markedFunctions.flatMap((name) => accountTexts[name].filter((text, index) => why[name].account[index]).map((text) => text.replace(/\u00a0/g, ' '))),
        lines: markedFunctions.flatMap((name) => why[name].lines.map(({ shown, note }, index) => ({ text: codeTexts[name][index].trim(), shown, values: note?.join('') ?? '' }))),
    };
}

/** First, last and count of queue-trace's row. @param {string[]} row */
const endsOf = (row) => {
    const { first, last, count } = rowFacts(row[0]);
    return { first, last, count };
};

test('the lines that ran and the tests that came out false at each step, for the rule the engine reported, with the values beside them', async () => {
    const page = await openPage(`capacity=3&ops=${scenario}`);
    const { controller } = page;
    const trace = traceRows(commandWords(3, scenario.split(',').map((words) => words.replace('+', ' '))));
    controller.stepTo(0);
    const fresh = whyAt(controller.state);
    assert.deepEqual([fresh.shown, fresh.account, fresh.lines.filter(({ shown, values }) => shown || values)], [['put', 'get'], [], []],
        'the fresh queue ran neither definition');
    for (const expected of steps) {
        controller.stepTo(expected.step);
        const what = `step ${expected.step}, ${expected.what}`;
        const { shown, account, lines } = whyAt(controller.state);
        assert.deepEqual(shown, [expected.shown], `${what}: the definition shown`);
        // The account's words marked are those that state the step's rule, in each language, and no others.
        const { readme } = rules[controller.state.row?.rule ?? ''];
        const stated = Object.values(readme).flat();
        assert.deepEqual(account.filter((piece) => !stated.some((words) => words.includes(piece))), [], `${what}: the account's words marked that do not state its rule`);
        assert.deepEqual(stated.filter((words) => !account.join('').includes(words)), [], `${what}: the account's words of its rule left unmarked`);
        const marked = (/** @type {string} */ shown) => lines.filter((line) => line.shown === shown).map(({ text }) => text);
        assert.deepEqual(marked('ran'), expected.ran, `${what}: the lines that ran`);
        assert.deepEqual(marked('false'), expected.false, `${what}: the tests that came out false`);
        const values = Object.fromEntries(lines.filter((line) => line.values).map(({ text, values: said }) => [text, said]));
        assert.deepEqual(values, expected.values, `${what}: the values beside the lines`);
        checkValuesOfTrace(values, endsOf(trace.rows[expected.step - 1]), endsOf(trace.rows[expected.step]), what);
    }
});
