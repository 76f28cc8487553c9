// The demonstration plays queue-demo's script and leaves in Program output
// exactly what queue-demo prints; it can be paused and taken a step at a
// time, and its Trace is queue-trace's own for the script.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { expectedTranscript, forEachOrigin, nativeTrace } from './support.mjs';

const transcript = expectedTranscript('normal.txt');
const outputText = async (ui) => `${await ui.output.textContent()}`;

forEachOrigin('the demonstration', (harness, origin) => {
    test('played through, Program output is queue-demo\'s transcript', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            // Something done before is replaced by the script's fresh queue.
            await ui.value.fill('5');
            await ui.put.click();
            await ui.pace.selectOption({ label: 'fastest' });
            await ui.play.click();
            await page.waitForFunction(() => document.getElementById('output').textContent.split('\n').length > 34,
                null, { timeout: 20000 });
            assert.equal(await outputText(ui), transcript);
            assert.equal(await ui.pause.isDisabled(), true);
            assert.match(await ui.status.textContent(), /demonstration has ended/);
            // The rows are queue-trace's for the same operations.
            const operations = ['print', ...Array.from({ length: 11 }, (_, value) => ['put', String(value)]).flat(),
                'print', ...Array(11).fill('get')];
            assert.equal(await ui.trace.textContent(), nativeTrace(['10', ...operations]).stdout);
        });
    });

    test('single steps, a pause and a resumed run end the same way', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            const lines = transcript.split('\n');
            await ui.step.click();
            assert.equal(await outputText(ui), `${lines[0]}\n`);
            await ui.step.click();
            assert.equal(await outputText(ui), `${lines.slice(0, 2).join('\n')}\n`);
            // Paused: nothing moves on its own.
            assert.equal(await ui.pause.textContent(), 'Resume');
            await page.waitForTimeout(1200);
            assert.equal(await outputText(ui), `${lines.slice(0, 2).join('\n')}\n`);
            await ui.pace.selectOption({ label: 'fastest' });
            await ui.pause.click();
            assert.equal(await ui.pause.textContent(), 'Pause');
            await page.waitForFunction(() => document.getElementById('output').textContent.split('\n').length > 34,
                null, { timeout: 20000 });
            assert.equal(await outputText(ui), transcript);
        });
    });
});
