// What the page says about why: the drained queue and its restart at slot
// 0 explained where they happen, the slots as a table for a screen reader,
// the textbooks' words, the C++ shown with the learner's comments only, and
// in it, for the step in view, the lines that ran and the tests that came
// out false told apart by a word and a shape, with the values at that step
// beside the lines that test count or set first, last or count.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { forEachOrigin, screenshotPath, violations } from './support.mjs';
import { checkValuesOfTrace, getStep, scenario, steps, wrapStep } from './why-steps.mjs';

forEachOrigin('why it happened', (harness, origin) => {
    test('the drained queue and the restart at slot 0 are explained, and the slots read as a table', async () => {
        await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+4,get,get,put+2' }, async ({ page, ui }) => {
            const why = page.locator('#why');
            await ui.first.click();
            for (let step = 0; step < 4; ++step) await ui.forward.click();
            assert.match(await why.textContent(), /The queue is empty now: first has moved to slot 2, past the element taken last/);
            await ui.forward.click();
            assert.match(await why.textContent(), /started again at slot 0, wherever the old elements were/);

            await page.getByText('The slots as a table').click();
            const table = page.getByRole('table');
            assert.equal(await table.locator('caption').textContent(), 'After step 5, put 2: count 1 of 3');
            const rows = await table.locator('tbody tr').evaluateAll((lines) =>
                lines.map((line) => [...line.cells].map((cell) => cell.textContent)));
            assert.deepEqual(rows, [
                ['0', '2', 'held', 'first, last'],
                ['1', '4', 'removed (taken out, still in its slot)', ''],
                ['2', '', 'never written', ''],
            ]);
        });
    });

    test('the textbooks\' words, and no maintainer\'s note in the C++', async () => {
        await harness.use(origin, {}, async ({ page }) => {
            for (const word of ['front, head', 'rear, tail, back', 'enqueue', 'dequeue']) {
                assert.equal(await page.getByText(word, { exact: true }).count(), 1, word);
            }
            assert.doesNotMatch(await page.locator('#put-source').textContent(), /\(note\)/);
            assert.doesNotMatch(await page.locator('#get-source').textContent(), /\(note\)/);
        });
    });
});

// Every line of the definitions in view: its text, its mark as seen (the
// shape and the word) and as heard, and the values shown beside it.
function linesInView(page) {
    return page.locator('.source-figure:not([hidden]) .code-line').evaluateAll((lines) => lines.map((line) => ({
        figure: line.closest('figure').id,
        text: line.querySelector('.code-text').textContent.trim(),
        seen: line.querySelector('.code-mark [aria-hidden="true"]')?.textContent ?? '',
        heard: line.querySelector('.code-mark .visually-hidden')?.textContent ?? '',
        values: line.querySelector('.code-values:not([hidden])')?.textContent.trim().replace(/^\u21B3 /, '') ?? '',
        // The marks of the step, not the classes every step has (runs: a line some rule runs, in bold).
        classes: [...line.classList].filter((name) => name !== 'code-line' && name !== 'runs').sort(),
    })));
}

// First, last and count as the Trace's row of `step` prints them.
async function traceEnds(page, step) {
    const [first, last, count] = (await page.locator(`#trace-row-${step} .trace-ends`).textContent()).trim().split(/ +/).map(Number);
    return { first, last, count };
}

forEachOrigin('why: the C++ of the step in view', (harness, origin) => {
    test('the lines that ran and the tests that came out false, by their words, and the values beside them', async () => {
        await harness.use(origin, { fragment: `#capacity=3&ops=${scenario}` }, async ({ page, ui }) => {
            await ui.first.click();
            // The fresh queue ran neither definition: both shown, nothing marked.
            const fresh = await linesInView(page);
            assert.deepEqual([...new Set(fresh.map(({ figure }) => figure))], ['put-figure', 'get-figure']);
            assert.deepEqual(fresh.filter((line) => line.seen || line.heard || line.values || line.classes.length), []);

            let at = 0;
            for (const expected of steps) {
                while (at < expected.step) {
                    await ui.forward.click();
                    ++at;
                }
                const what = `step ${at}, ${expected.what}`;
                const lines = await linesInView(page);
                assert.deepEqual([...new Set(lines.map(({ figure }) => figure))], [`${expected.shown}-figure`], what);
                const marked = (seen) => lines.filter((line) => line.seen === seen).map(({ text }) => text);
                assert.deepEqual(marked('\u25B6 ran'), expected.ran, `${what}: the lines marked ran`);
                assert.deepEqual(marked('\u2717 false'), expected.false, `${what}: the tests marked false`);
                // Each line is one of the three, said the same way to a
                // screen reader, and coloured to match.
                const marks = {
                    '\u25B6 ran': { heard: 'ran: ', classes: ['active'] },
                    '\u2717 false': { heard: 'test came out false: ', classes: ['tested-false'] },
                    '': { heard: '', classes: [] },
                };
                for (const { text, seen, heard, classes } of lines) {
                    assert.ok(seen in marks, `${what}: ${text} is marked ${seen}`);
                    assert.deepEqual({ heard, classes }, marks[seen], `${what}: ${text}`);
                }
                const values = Object.fromEntries(lines.filter((line) => line.values).map(({ text, values: shown }) => [text, shown]));
                assert.deepEqual(values, expected.values, `${what}: the values beside the lines`);

                checkValuesOfTrace(values, await traceEnds(page, at - 1), await traceEnds(page, at), what);
                // axe on marked lines, both kinds, in put and in get.
                if (at === wrapStep || at === getStep) {
                    assert.deepEqual(await violations(page), [], `${what}: axe`);
                }
                if (at === wrapStep) {
                    await page.locator('#put-figure').screenshot({ path: screenshotPath(`why-cpp-wrap-${origin}.png`) });
                }
            }
        });
    });
});
