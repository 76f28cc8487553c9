// The page's Trace is, character for character, what the native
// queue-trace prints for the same command: the README's scenario, and
// fixed-seed random histories on every capacity from 1 to 8, each driven
// through the page's controls. The ring drawn for a row shows that row.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { forEachOrigin, nativeTrace, randomSource, runOperations } from './support.mjs';

const readmeScenario = '3 put 1 put 2 put 3 put 4 get put 5 get put 6 get get get get put 7'.split(' ');

// put (half of the time), get and print, with values that are mostly small
// but sometimes negative or as wide as 32 bits go, so the cells widen.
function randomHistory(random, length) {
    const values = () => {
        const kind = random(10);
        if (kind === 0) return String(2147483647 - random(3));
        if (kind === 1) return String(-2147483648 + random(3));
        if (kind === 2) return String(-random(1000));
        return String(random(100));
    };
    const words = [];
    for (let step = 0; step < length; ++step) {
        const choice = random(20);
        if (choice < 10) words.push('put', values());
        else if (choice < 18) words.push('get');
        else words.push('print');
    }
    return words;
}

const seed = 20261222;

forEachOrigin('Trace equals queue-trace', (harness, origin) => {
    test('the README\'s ring scenario, and the ring drawn for its rows', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            const [capacity, ...words] = readmeScenario;
            await ui.capacity.fill(capacity);
            await ui.newQueue.click();
            await runOperations(page, words);
            assert.equal(await ui.trace.textContent(), nativeTrace(readmeScenario).stdout);
            assert.equal(await ui.command.textContent(), `queue-trace ${readmeScenario.join(' ')}`);

            // The last row: 7 held in slot 0, 6 and 3 removed but still there.
            const slotTexts = () => page.locator('.ring-drawing .value').allTextContents();
            assert.deepEqual(await slotTexts(), ['7', '(6)', '(3)']);
            assert.equal(await ui.caption.textContent(), 'After put 7: first 0, last 0, count 1 of 3.');
            // Choosing an earlier row shows the ring as it was: "put 5".
            await ui.trace.getByRole('option', { name: /^put 5 / }).click();
            assert.deepEqual(await slotTexts(), ['5', '2', '3']);
            assert.equal(await ui.caption.textContent(), 'After put 5: first 1, last 0, count 3 of 3.');
        });
    });

    test(`random histories on capacities 1 to 8 (seed ${seed})`, async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            const random = randomSource(seed);
            const length = 40;
            for (let capacity = 1; capacity <= 8; ++capacity) {
                const words = randomHistory(random, length);
                await ui.capacity.fill(String(capacity));
                await ui.newQueue.click();
                await runOperations(page, words);
                const command = [String(capacity), ...words];
                assert.equal(await ui.trace.textContent(), nativeTrace(command).stdout, `queue-trace ${command.join(' ')}`);
                assert.equal(await ui.alert.textContent(), '');
                // A row to choose for the fresh queue and for every operation,
                // and the command that prints the same.
                assert.equal(await ui.trace.getByRole('option').count(), length + 1);
                assert.equal(await ui.command.textContent(), `queue-trace ${command.join(' ')}`);
            }
        });
    });
});
