// A session with the keyboard alone: the controls in a logical order, each
// with a visible focus, Enter in Value puts, the Trace chosen with the arrow
// keys, and every result announced in the live region.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { forEachOrigin, nativeTrace } from './support.mjs';

// The focused element's accessible name (or label), and whether its focus
// is drawn.
async function focused(page) {
    return page.evaluate(() => {
        const element = /** @type {HTMLInputElement} */ (document.activeElement);
        const label = element.labels?.[0]?.textContent
            ?? (element.getAttribute('aria-labelledby') && document.getElementById(element.getAttribute('aria-labelledby')).textContent)
            ?? element.getAttribute('aria-label') ?? element.textContent;
        const style = getComputedStyle(element);
        return { name: label.trim(), outlined: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
    });
}

async function tabTo(page, name, limit = 30) {
    for (let press = 0; press < limit; ++press) {
        await page.keyboard.press('Tab');
        if ((await focused(page)).name === name) return;
    }
    throw new Error(`Tab never reached ${name}`);
}

forEachOrigin('the keyboard alone', (harness, origin) => {
    test('a whole session without the mouse', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            // The order of the controls, each focus drawn.
            const order = [];
            for (let press = 0; press < 15; ++press) {
                await page.keyboard.press('Tab');
                const { name, outlined } = await focused(page);
                assert.ok(outlined, `no visible focus on ${name}`);
                order.push(name);
            }
            // Undo and the step buttons are disabled while there is nothing
            // to undo or to step through.
            assert.deepEqual(order, ['Start here: predict the first puts of a fresh queue', 'What first, last and count mean', 'Česky', 'Capacity', 'New queue',
                'Value', 'Put', 'Get', 'Print', 'Predict before you see', 'Exercises', 'Play the demonstration', 'Copy command', 'Projector view', 'Pace']);

            await page.keyboard.press('Shift+Tab'); // Projector view
            await page.keyboard.press('Shift+Tab'); // Copy command
            await page.keyboard.press('Shift+Tab'); // Play the demonstration
            await page.keyboard.press('Shift+Tab'); // Exercises
            await page.keyboard.press('Shift+Tab'); // Predict before you see
            await page.keyboard.press('Shift+Tab'); // Print
            await page.keyboard.press('Shift+Tab'); // Get
            await page.keyboard.press('Shift+Tab'); // Put
            await page.keyboard.press('Shift+Tab'); // Value
            await page.keyboard.press('Shift+Tab'); // New queue
            await page.keyboard.press('Shift+Tab'); // Capacity
            assert.equal((await focused(page)).name, 'Capacity');
            await page.keyboard.press('Control+A');
            await page.keyboard.type('2');
            await page.keyboard.press('Enter'); // submits New queue
            await tabTo(page, 'Value');
            for (const value of ['4', '5', '6']) {
                await page.keyboard.type(value);
                await page.keyboard.press('Enter');
                await page.keyboard.press('Control+A');
            }
            assert.match(await ui.status.textContent(), /^Step 3 of 3: put 6 refused\. put refused: the queue is full/);
            await tabTo(page, 'Get');
            await page.keyboard.press('Enter');
            assert.match(await ui.status.textContent(), /^Step 4 of 4: get -> 4\. From slot 0\. get: /);
            await page.keyboard.press('Tab'); // Print
            await page.keyboard.press('Space');
            await page.keyboard.press('Tab'); // Undo, enabled now
            assert.equal((await focused(page)).name, 'Undo');
            await page.keyboard.press('Enter');
            assert.equal(await ui.trace.textContent(), nativeTrace(['2', 'put', '4', 'put', '5', 'put', '6', 'get']).stdout);

            // Trace: the arrow keys choose a row and the ring follows.
            await tabTo(page, 'Trace');
            await page.keyboard.press('ArrowUp');
            assert.equal(await ui.caption.textContent(), 'After put 6 refused: first 0, last 1, count 2 of 2.');
            await page.keyboard.press('Home');
            assert.equal(await ui.caption.textContent(), 'Before any operation: first -1, last -1, count 0 of 2.');
            assert.equal(await page.locator('[role=option][aria-selected=true]').textContent(),
                nativeTrace(['2']).stdout.split('\n')[1] + '\n');
            await page.keyboard.press('End');
            assert.equal(await ui.caption.textContent(), 'After get -> 4: first 1, last 1, count 1 of 2.');
        });
    });
});
