// Bad input changes nothing and is explained in queue-trace's own words:
// one message in the role alert, the same as queue-trace's for that input
// without its "queue-trace: " prefix. The page goes on working afterwards.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { forEachOrigin, nativeMessage, nativeTrace } from './support.mjs';

const megabyte = 'a'.repeat(1 << 20);

// What is typed or pasted, and the queue-trace command with the same bad
// word. The message quotes at most 24 characters, so a command-line
// argument of a few thousand gives the megabyte's message.
const cases = [
    { name: 'an empty Value', field: 'value', text: '', command: ['3', 'put'] },
    { name: 'a Value that is not a number', field: 'value', text: 'seven', command: ['3', 'put', 'seven'] },
    { name: 'a Value with a fraction', field: 'value', text: '1.5', command: ['3', 'put', '1.5'] },
    { name: 'a Value outside the 32-bit range', field: 'value', text: '2147483648', command: ['3', 'put', '2147483648'] },
    { name: 'a Value too long even for 64 bits', field: 'value', text: '-99999999999999999999999', command: ['3', 'put', '-99999999999999999999999'] },
    { name: 'a Value that is not ASCII', field: 'value', text: '\u00e97', command: ['3', 'put', '\u00e97'] },
    { name: 'a pasted megabyte of text', field: 'value', text: megabyte, command: ['3', 'put', megabyte.slice(0, 4096)] },
    { name: 'a Capacity of 0', field: 'capacity', text: '0', command: ['0'] },
    { name: 'a Capacity of 65', field: 'capacity', text: '65', command: ['65'] },
    { name: 'a Capacity that is not a number', field: 'capacity', text: 'ten', command: ['ten'] },
    { name: 'an empty Capacity', field: 'capacity', text: '', command: [''] },
];

// Everything the page shows of the session.
async function snapshot(page, ui) {
    return {
        trace: await ui.trace.textContent(),
        output: await ui.output.textContent(),
        caption: await ui.caption.textContent(),
        command: await ui.command.textContent(),
        address: new URL(page.url()).hash,
        ring: await page.locator('.ring-drawing .value').allTextContents(),
    };
}

forEachOrigin('bad input', (harness, origin) => {
    test('each kind gives queue-trace\'s message and changes nothing', async () => {
        await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,get' }, async ({ page, ui }) => {
            const before = await snapshot(page, ui);
            for (const { name, field, text, command } of cases) {
                await ui[field].fill(text);
                await (field === 'value' ? ui.value.press('Enter') : ui.newQueue.click());
                assert.equal(await ui.alert.count(), 1, name);
                assert.equal(await ui.alert.textContent(), nativeMessage(command), name);
                assert.deepEqual(await snapshot(page, ui), before, name);
            }
            // Still responding: the next good operation is done and clears the message.
            await ui.value.fill('9');
            await ui.put.click();
            assert.equal(await ui.alert.textContent(), '');
            assert.match(await ui.trace.textContent(), /\nput 9 +\[/);
        });
    });

    test('a Value is taken as queue-trace\'s line mode takes it, and a new Capacity says it is not applied yet', async () => {
        await harness.use(origin, { fragment: '#capacity=3' }, async ({ page, ui }) => {
            for (const text of [' 7 ', '+8', '009', '-0']) {
                await ui.value.fill(text);
                await ui.value.press('Enter');
                assert.equal(await ui.alert.textContent(), '', text);
            }
            assert.equal(await ui.trace.textContent(), nativeTrace(['3'], 'put  7 \nput +8\nput 009\nput -0\n').stdout);
            await ui.capacity.fill('5');
            assert.match(await page.locator('#capacity-hint').textContent(), /not applied yet/);
            await ui.capacity.press('Enter');
            assert.doesNotMatch(await page.locator('#capacity-hint').textContent(), /not applied yet/);
            assert.equal(await ui.command.textContent(), 'queue-trace 5 </dev/null');
        });
    });
});
