// The links the page writes (link.js), read back by the engine: a text as
// a part of a link, each kind of character written as the engine's
// decodedPart reads it, so that a title or a prompt of any characters comes
// back as it was written; and Copy as exercise's link, which opens the
// exercise in the language the page speaks.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { linkPart } from '../../page/link.js';
import { openPage, startEngine } from './page.mjs';

describe('a text as a part of a link', () => {
    const cases = [
        { name: 'letters, digits and - . _ ~ as they are', text: 'Az09-._~', part: 'Az09-._~' },
        { name: 'a blank as +', text: 'put 1', part: 'put+1' },
        { name: 'what would end the part or the link, or stand for a blank: & = , # + %', text: 'a&b=c,d#e+f%', part: 'a%26b%3Dc%2Cd%23e%2Bf%25' },
        { name: 'other punctuation, which a mail or a chat would cut off the end of a link', text: '?!.)\'"', part: '%3F%21.%29%27%22' },
        { name: 'a letter beyond ASCII as its UTF-8 bytes', text: 'kruh č', part: 'kruh+%C4%8D' },
        { name: 'a lone surrogate as U+FFFD', text: String.fromCharCode(0xd800), part: '%EF%BF%BD' },
    ];
    for (const { name, text, part } of cases) {
        test(name, () => assert.equal(linkPart(text), part));
    }

    /** @type {import('../../page/engine.js').Engine} */
    let engine;
    before(async () => { engine = await startEngine(); });
    test('the engine reads a title and a prompt of every ASCII character and more back as they were written', () => {
        const ascii = Array.from({ length: 0x7f - 0x20 }, (_, index) => String.fromCharCode(0x20 + index)).join('');
        for (const text of [ascii.slice(0, 80), ascii.slice(80), 'Kruhová fronta: kam přijde 4?', 'a&title=b&prompt=c']) {
            const reply = engine.openLink(`capacity=3&practice=get&title=${linkPart(text)}&prompt=${linkPart(text)}`);
            assert.deepEqual([reply.refusal, reply.title, reply.prompt], [null, text, text], JSON.stringify(text));
        }
    });
});

describe('Copy as exercise', () => {
    for (const language of ['en', 'cs']) {
        test(`in ${language}, the link opens the exercise in ${language}`, async () => {
            const page = await openPage(`capacity=3&ops=put+1,put+2,get&lang=${language}`);
            page.controller.first();
            const link = page.controller.makeExerciseLink({ title: 'The wrap', prompt: 'Where does it go?' });
            assert.ok(link !== null, 'the link is refused');
            const opened = (await startEngine()).openLink(link);
            assert.deepEqual([opened.refusal, opened.language, opened.title, opened.practice], [null, language, 'The wrap', ['put 1', 'put 2', 'get']]);
        });
    }
});
