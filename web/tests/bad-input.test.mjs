// Bad input changes nothing and is explained in the page's words: one
// message in the role alert that says what to do on the page and names the
// word exactly as typed, whatever its script (the word apart, in a bdi, its
// control characters as their pictures), and never queue-trace's options.
// The page goes on working afterwards.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { addressOf, forEachOrigin, nativeTrace } from './support.mjs';

const megabyte = 'a'.repeat(1 << 20);

const valueRange = 'a whole number from -2147483648 to 2147483647';
const notANumber = (word) => `Value must be ${valueRange}, in the digits 0 to 9 with a sign if you like, and “${word}” is not one: type one and press Put.`;
const outOfRange = (word) => `Value must be ${valueRange}, and “${word}” is outside that range: type one inside it and press Put.`;
const badCapacity = (word) => `Capacity must be a whole number from 1 to 64, and “${word}” is not one: type one and press New queue.`;

// What is typed or pasted, the message after "Not done: ", and the word it
// names as shown (none for an empty field). The message shows at most 32
// characters of the word.
const cases = [
    { name: 'an empty Value', field: 'value', text: '', said: `Value is empty: type ${valueRange} and press Put.` },
    { name: 'a Value of blanks', field: 'value', text: '   ', said: `Value is empty: type ${valueRange} and press Put.` },
    { name: 'a Value that is not a number', field: 'value', text: 'seven', said: notANumber('seven'), word: 'seven' },
    { name: 'a Value with a fraction', field: 'value', text: '1.5', said: notANumber('1.5'), word: '1.5' },
    { name: 'a Value with blanks round it and inside', field: 'value', text: ' 5 6 ', said: notANumber('5 6'), word: '5 6' },
    { name: 'a Value with a tab inside', field: 'value', text: '5\t6', said: notANumber('5\u24096'), word: '5\u24096' },
    { name: 'a Value outside the 32-bit range', field: 'value', text: '2147483648', said: outOfRange('2147483648'), word: '2147483648' },
    { name: 'a Value too long even for 64 bits', field: 'value', text: '-99999999999999999999999', said: outOfRange('-99999999999999999999999'), word: '-99999999999999999999999' },
    { name: 'a Value with a letter that is not ASCII', field: 'value', text: '\u00e97', said: notANumber('\u00e97'), word: '\u00e97' },
    { name: 'a Value of full-width digits', field: 'value', text: '\uff11\uff12', said: notANumber('\uff11\uff12'), word: '\uff11\uff12' },
    { name: 'a Value of an emoji', field: 'value', text: '\u{1f600}', said: notANumber('\u{1f600}'), word: '\u{1f600}' },
    { name: 'a Value of an emoji of joined characters', field: 'value', text: '\u{1f469}\u200d\u{1f4bb}', said: notANumber('\u{1f469}\u200d\u{1f4bb}'), word: '\u{1f469}\u200d\u{1f4bb}' },
    { name: 'a Value in a right-to-left script', field: 'value', text: '\u05e9\u05dc\u05d5\u05dd', said: notANumber('\u05e9\u05dc\u05d5\u05dd'), word: '\u05e9\u05dc\u05d5\u05dd' },
    { name: 'a Value of digits of another script', field: 'value', text: '\u0663\u0664', said: notANumber('\u0663\u0664'), word: '\u0663\u0664' },
    { name: 'a pasted megabyte of text', field: 'value', text: megabyte, said: notANumber(`${'a'.repeat(32)}…`), word: 'a'.repeat(32) },
    { name: 'a Capacity of 0', field: 'capacity', text: '0', said: badCapacity('0'), word: '0' },
    { name: 'a Capacity of 65', field: 'capacity', text: '65', said: badCapacity('65'), word: '65' },
    { name: 'a Capacity that is not a number', field: 'capacity', text: 'ten', said: badCapacity('ten'), word: 'ten' },
    { name: 'a Capacity of full-width digits', field: 'capacity', text: '\uff11\uff10', said: badCapacity('\uff11\uff10'), word: '\uff11\uff10' },
    { name: 'a Capacity with a blank before it', field: 'capacity', text: ' 4', said: badCapacity(' 4'), word: ' 4' },
    { name: 'an empty Capacity', field: 'capacity', text: '', said: 'Capacity is empty: type a whole number from 1 to 64 and press New queue.' },
];

// Everything the page shows of the session.
async function snapshot(page, ui) {
    return {
        trace: await ui.trace.textContent(),
        output: await ui.output.textContent(),
        caption: await ui.caption.textContent(),
        command: await ui.command.textContent(),
        address: await addressOf(page),
        ring: await page.locator('.ring-drawing .value').allTextContents(),
    };
}

forEachOrigin('bad input', (harness, origin) => {
    test('each kind is said in the page\'s words, names the word as typed and changes nothing', async () => {
        await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,get' }, async ({ page, ui }) => {
            const before = await snapshot(page, ui);
            for (const { name, field, text, said, word } of cases) {
                await ui[field].fill(text);
                await (field === 'value' ? ui.value.press('Enter') : ui.newQueue.click());
                assert.equal(await ui.alert.count(), 1, name);
                const message = await ui.alert.textContent();
                assert.equal(message, `Not done: ${said}`, name);
                assert.doesNotMatch(message, /--help|command line|queue-trace/, name);
                const words = await ui.alert.locator('bdi').allTextContents();
                assert.deepEqual(words, word === undefined ? [] : [word], name);
                assert.deepEqual(await snapshot(page, ui), before, name);
            }
            // Still responding: the next good operation is done and clears the message.
            await ui.value.fill('9');
            await ui.put.click();
            assert.equal(await ui.alert.textContent(), '');
            assert.match(await ui.trace.textContent(), /\nput 9 +\[/);
        });
    });

    test('a lone surrogate typed reaches the engine as U+FFFD, and the word refused shows it so', async () => {
        await harness.use(origin, { fragment: '#capacity=3&ops=put+1' }, async ({ page, ui }) => {
            // Made in the page, so that nothing on the way mends the text.
            for (const [field, submit] of [['value', ui.put], ['capacity', ui.newQueue]]) {
                await page.evaluate((id) => {
                    /** @type {HTMLInputElement} */ (document.getElementById(id)).value = `${String.fromCharCode(0xdc00)}x`;
                }, field);
                await submit.click();
                assert.deepEqual(await ui.alert.locator('bdi').allTextContents(), ['\ufffdx'], field);
            }
        });
    });

    test('no text of the page\'s catalogues sends the learner to queue-trace\'s options', async () => {
        await harness.use(origin, {}, async ({ page }) => {
            const { catalogues } = await page.evaluate(() => JSON.parse(document.getElementById('texts').textContent));
            assert.deepEqual(catalogues.map((texts) => texts.language), ['en', 'cs']);
            for (const texts of catalogues) {
                assert.ok(Object.keys(texts.refusals).length > 0, texts.language);
                assert.doesNotMatch(JSON.stringify(texts), /--help|--version|command line|argument|příkazov\p{L}* řád|parametr/iu, texts.language);
            }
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
