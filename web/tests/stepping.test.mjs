// Stepping through any scenario: the step buttons and their keys, "step k
// of n", an earlier step marked as such, an operation there continuing from
// it with the later steps set aside for one Undo, New queue undone, and each
// new scenario an entry of its own in the browser's history.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { addressOf, forEachOrigin, nativeTrace } from './support.mjs';

const link = '#capacity=3&ops=put+1,put+2,put+3,get';

forEachOrigin('stepping through a scenario', (harness, origin) => {
    test('the buttons and keys step, and the panels show the steps up to the one in view', async () => {
        await harness.use(origin, { fragment: link }, async ({ page, ui }) => {
            assert.equal(await ui.stepCount.textContent(), 'Step 4 of 4');
            assert.equal(await ui.viewing.isVisible(), false);
            await page.locator('body').click({ position: { x: 2, y: 2 } });
            await page.keyboard.press('Home');
            assert.equal(await ui.stepCount.textContent(), 'Step 0 of 4');
            assert.equal(await ui.first.isDisabled(), true);
            await page.keyboard.press('ArrowRight');
            await page.keyboard.press('ArrowRight');
            assert.equal(await ui.stepCount.textContent(), 'Step 2 of 4');
            assert.equal(await ui.viewing.isVisible(), true);
            assert.equal(await ui.caption.textContent(), 'After put 2: first 0, last 1, count 2 of 3.');
            // Only the steps up to the one in view: no later one is given away.
            assert.equal(await ui.trace.textContent(), nativeTrace(['3', 'put', '1', 'put', '2']).stdout);
            assert.match(await ui.status.textContent(), /^Step 2 of 4: put 2\./);
            await page.keyboard.press('ArrowLeft');
            assert.equal(await ui.stepCount.textContent(), 'Step 1 of 4');
            await page.keyboard.press('End');
            assert.equal(await ui.stepCount.textContent(), 'Step 4 of 4');
            assert.equal(await ui.forward.isDisabled(), true);
            assert.equal(await ui.trace.textContent(), nativeTrace(['3', 'put', '1', 'put', '2', 'put', '3', 'get']).stdout);
            await ui.back.click();
            await ui.back.click();
            assert.equal(await ui.stepCount.textContent(), 'Step 2 of 4');
        });
    });

    test('an operation at an earlier step continues from it, and one Undo brings the rest back', async () => {
        await harness.use(origin, { fragment: link }, async ({ page, ui }) => {
            await ui.first.click();
            await ui.forward.click();
            await ui.forward.click();
            await ui.value.fill('9');
            await ui.put.click();
            assert.equal(await ui.stepNote.textContent(), 'Continued from step 2: 2 later steps set aside; Undo brings them back.');
            assert.equal(await ui.stepCount.textContent(), 'Step 3 of 3');
            assert.equal(await ui.command.textContent(), 'queue-trace 3 put 1 put 2 put 9');
            assert.equal(await ui.trace.textContent(), nativeTrace(['3', 'put', '1', 'put', '2', 'put', '9']).stdout);
            await ui.undo.click();
            assert.equal(await ui.stepNote.textContent(), 'Undo brought back 2 steps.');
            assert.equal(await ui.command.textContent(), 'queue-trace 3 put 1 put 2 put 3 get');
            assert.equal(await ui.trace.textContent(), nativeTrace(['3', 'put', '1', 'put', '2', 'put', '3', 'get']).stdout);
            assert.equal(await addressOf(page), `${link}&lang=en`);
        });
    });

    test('New queue is a new entry in the history, and can be undone', async () => {
        await harness.use(origin, { fragment: link }, async ({ page, ui }) => {
            await ui.capacity.fill('5');
            await ui.newQueue.click();
            assert.equal(await ui.command.textContent(), 'queue-trace 5 </dev/null');
            await ui.undo.click();
            assert.equal(await ui.command.textContent(), 'queue-trace 3 put 1 put 2 put 3 get');
            // Again, and this time the browser's Back returns to the scenario.
            await ui.capacity.fill('5');
            await ui.newQueue.click();
            await ui.get.click();
            await page.goBack();
            await page.waitForFunction(() => document.getElementById('command').textContent === 'queue-trace 3 put 1 put 2 put 3 get');
            assert.equal(await ui.trace.textContent(), nativeTrace(['3', 'put', '1', 'put', '2', 'put', '3', 'get']).stdout);
        });
    });
});
