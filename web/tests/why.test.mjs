// What the page says about why: the drained queue and its restart at slot
// 0 explained where they happen, the slots as a table for a screen reader,
// the textbooks' words, and the C++ shown with the learner's comments only.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { forEachOrigin } from './support.mjs';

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
