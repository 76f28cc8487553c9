// The demonstration opens queue-demo's script as a scenario of its own and
// plays it: Program output then holds exactly what queue-demo prints, and
// its Trace is queue-trace's own for the script. Played by hand, a step at a
// time, it ends the same way; the browser's Back returns to the learner's
// queue.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { expectedTranscript, forEachOrigin, nativeTrace } from './support.mjs';

const transcript = expectedTranscript('normal.txt');
const outputText = async (ui) => `${await ui.output.textContent()}`;
const scriptWords = ['print', ...Array.from({ length: 11 }, (_, value) => ['put', String(value)]).flat(),
    'print', ...Array(11).fill('get')];

forEachOrigin('the demonstration', (harness, origin) => {
    test('played through, Program output is queue-demo\'s transcript, and Back returns', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            await ui.value.fill('5');
            await ui.put.click();
            await ui.pace.selectOption({ label: 'fastest' });
            await ui.demonstration.click();
            await page.waitForFunction(() => document.getElementById('output').textContent.split('\n').length > 34,
                null, { timeout: 20000 });
            assert.equal(await outputText(ui), transcript);
            assert.equal(await ui.play.textContent(), 'Play');
            assert.match(await ui.status.textContent(), /demonstration has ended/);
            assert.equal(await ui.stepCount.textContent(), 'Step 24 of 24');
            assert.equal(await ui.trace.textContent(), nativeTrace(['10', ...scriptWords]).stdout);
            // The learner's queue is one Back away.
            await page.goBack();
            await page.waitForFunction(() => document.getElementById('command').textContent === 'queue-trace 10 put 5');
            assert.equal(await ui.trace.textContent(), nativeTrace(['10', 'put', '5']).stdout);
        });
    });

    test('paused and stepped by hand, it ends the same way', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            const lines = transcript.split('\n');
            await ui.pace.selectOption({ label: 'slow (2 s a step)' });
            await ui.demonstration.click();
            await ui.play.click(); // Pause, before the first step
            assert.equal(await ui.play.textContent(), 'Play');
            assert.equal(await ui.stepCount.textContent(), 'Step 0 of 24');
            assert.equal(await outputText(ui), '');
            await ui.forward.click();
            assert.equal(await outputText(ui), `${lines[0]}\n`);
            await ui.forward.click();
            assert.equal(await outputText(ui), `${lines.slice(0, 2).join('\n')}\n`);
            assert.equal(await ui.viewing.isVisible(), true);
            // Paused: nothing moves on its own.
            await page.waitForTimeout(2500);
            assert.equal(await ui.stepCount.textContent(), 'Step 2 of 24');
            await ui.back.click();
            assert.equal(await outputText(ui), `${lines[0]}\n`);
            await ui.last.click();
            assert.equal(await outputText(ui), transcript);
            assert.equal(await ui.viewing.isVisible(), false);
            await ui.first.click();
            assert.equal(await outputText(ui), '');
            await ui.pace.selectOption({ label: 'fastest' });
            await ui.play.click();
            await page.waitForFunction(() => document.getElementById('output').textContent.split('\n').length > 34,
                null, { timeout: 20000 });
            assert.equal(await outputText(ui), transcript);
        });
    });
});
