// A title's characters as the engine counts them (its approximation of
// Unicode's grapheme clusters, web/engine/graphemes.cpp) and as the browser does
// (Intl.Segmenter): for each text of the corpus, a title of it cut to 80
// characters by the browser's count loads, and one of 81 is refused as
// 81 characters, so that the two counts agree where the limit falls.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { linkPart } from '../../page/link.js';
import { startEngine } from './page.mjs';

const segmenter = new Intl.Segmenter('en', { granularity: 'grapheme' });

/** The browser's characters of `text`, as a link sends it (a lone surrogate as U+FFFD). @param {string} text */
const charactersOf = (text) => [...segmenter.segment(new TextDecoder().decode(new TextEncoder().encode(text)))].map(({ segment }) => segment);

/** The texts, each a kind of character the two counts must agree on. */
const corpus = [
    { name: 'ASCII', text: 'The wrap: where does put 4 go? ' },
    { name: 'family emoji, each a ZWJ sequence', text: '👨‍👩‍👧‍👦👩‍👩‍👦' },
    { name: 'emoji with skin tones, a heart, a keycap', text: '👍🏽❤️1️⃣👋🏿' },
    { name: 'flags, and a regional indicator left alone', text: '🇨🇿🇸🇰🇬' },
    { name: 'a flag of tags', text: '🏴󠁧󠁢󠁥󠁮󠁧󠁿 ' },
    { name: 'Czech letters composed', text: 'Příliš žluťoučký kůň ' },
    { name: 'Czech letters decomposed', text: 'Příliš žluťoučký kůň '.normalize('NFD') },
    { name: 'accents stacked on a letter', text: 'a\u0301\u0323\u0308b' },
    { name: 'Hangul syllables and their letters', text: '한국어 \u1112\u1161\u11AB\u1100\u116E\u11A8' },
    { name: 'CR LF and other line breaks', text: 'a\r\nb\n\rc' },
    { name: 'controls, a combining mark after one', text: 'x\u0000\u001b\u007f\u0301\u0085y' },
    { name: 'a right-to-left override and an Arabic title', text: '\u202Eحَلْقَة\u202C ' },
    { name: 'Hebrew with points', text: 'שָׁלוֹם ' },
    { name: 'Devanagari conjuncts and signs', text: 'नमस्ते क्षि ' },
    { name: 'Thai', text: 'กำลัง ' },
    { name: 'Japanese with combining sound marks', text: 'か\u3099は\u309A' },
    { name: 'a joiner after a letter', text: 'a\u200D👍' },
    { name: 'a lone surrogate, sent as U+FFFD, with an accent', text: `x${String.fromCharCode(0xd800)}\u0301` },
];

/** The title of `text` repeated, cut to `count` of the browser's characters. @param {string} text @param {number} count */
function titleOf(text, count) {
    const characters = charactersOf(text.repeat(count));
    return characters.slice(0, count).join('');
}

describe('a title counted by the engine as by Intl.Segmenter', () => {
    /** @type {import('../../page/engine.js').Engine} */
    let engine;
    before(async () => { engine = await startEngine(); });

    for (const { name, text } of corpus) {
        test(`${name}: 80 characters load, 81 are refused as 81`, () => {
            const longest = titleOf(text, 80);
            assert.equal(charactersOf(longest).length, 80);
            assert.equal(engine.checkLink(`capacity=3&practice=get&title=${linkPart(longest)}`).refusal, null, JSON.stringify(longest));
            const tooLong = titleOf(text, 81);
            assert.equal(charactersOf(tooLong).length, 81);
            const { refusal } = engine.checkLink(`capacity=3&practice=get&title=${linkPart(tooLong)}`);
            assert.deepEqual([refusal?.kind, refusal?.characters], ['link-title-too-long', 81], JSON.stringify(tooLong));
        });
    }
});
