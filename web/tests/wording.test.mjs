// The project's words as a Czech and an English teacher read them, by the
// rules of CONTRIBUTING.md's glossary: every Czech text the project ships
// (the page's catalogue as the page says it, README.cs.md, po/cs.po and the
// Czech manual pages) sets a one-letter word before a no-break space, never
// starts a sentence with a bare name from the program, uses none of the
// words the glossary forbids, sets a long number in groups, and says a
// counted noun after a value only in a text with plural forms; the English texts use none of the English
// glossary's forbidden words and only straight apostrophes.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import { setting } from './native.mjs';

const source = setting('QUEUE_SOURCE');
const read = (file) => readFileSync(join(source, file), 'utf8');
const { typographyOf } = await import(pathToFileURL(join(source, 'web/page/texts.js')).href);

/** @typedef {{ where: string, text: string, key?: string }} Piece  a shipped text, names from the program in backticks */

// The texts of a catalogue, each as the page says it in its language (the
// note for translators and the language are no texts of the page).
function catalogueTexts(file) {
    const catalogue = JSON.parse(read(file));
    const { text: typeset } = typographyOf(catalogue.language);
    /** @type {Piece[]} */
    const pieces = [];
    const walk = (value, path) => {
        if (typeof value === 'string') pieces.push({ where: `${file} ${path.join('.')}`, text: typeset(value), key: path.at(-1) });
        else for (const [key, inner] of Object.entries(value)) walk(inner, [...path, key]);
    };
    for (const [section, value] of Object.entries(catalogue)) if (section !== 'note' && section !== 'language') walk(value, [section]);
    return pieces;
}

// A Markdown file's paragraphs, without its fenced code.
function markdownTexts(file) {
    return read(file).replace(/^```[\s\S]*?^```$/gm, '').split(/\n\s*\n/)
        .map((text, index) => ({ where: `${file} paragraph ${index + 1}`, text: text.replace(/^- /gm, '') }));
}

// A PO file's translations, each msgstr as one text.
function poTexts(file) {
    const unquote = (line) => JSON.parse(line.trim());
    /** @type {Piece[]} */
    const pieces = [];
    const lines = read(file).split('\n');
    lines.forEach((line, index) => {
        const start = /^msgstr(\[\d\])? (".*")$/.exec(line);
        if (start === null) return;
        let text = unquote(start[2]);
        for (let next = index + 1; next < lines.length && lines[next].startsWith('"'); ++next) text += unquote(lines[next]);
        if (text !== '' && !text.startsWith('Project-Id-Version')) pieces.push({ where: `${file}:${index + 1}`, text });
    });
    return pieces;
}

// A manual page's text, paragraph by paragraph (a tagged paragraph's tag
// apart), as it reads: a line's end an ordinary space, \~ and \  a no-break space,
// \c joining the next line, a request's bold or italic words in backticks;
// comments and examples left out.
function roffTexts(file) {
    /** @type {Piece[]} */
    const pieces = [];
    let lines = [];
    let example = false;
    let tag = false;
    const unescape = (text) => text.replace(/\\c\n/g, '').replace(/\\[~ ]/g, '\u00a0').replace(/\\\(dq/g, '"').replace(/\\\(aq/g, "'")
        .replace(/\\f[BI]/g, '`').replace(/\\f[RP]/g, '`').replace(/\\[-e]/g, (escape) => (escape === '\\-' ? '-' : '\\')).replace(/\\[&%]/g, '');
    const flush = () => {
        if (lines.length > 0) pieces.push({ where: `${file} near "${lines[0].slice(0, 40)}"`, text: unescape(lines.join('\n')) });
        lines = [];
    };
    for (const line of read(file).split('\n')) {
        if (/^\.EX\b/.test(line)) example = true;
        if (/^\.EE\b/.test(line)) { example = false; continue; }
        if (example || /^['.]\\"/.test(line)) continue;
        const request = /^\.([A-Za-z]+)\s*(.*)$/.exec(line);
        if (request === null || /^[BI]$|^[BIR][BIR]$/.test(request[1])) {
            // .B and .I set their words in one font, .BR and the like alternate fonts between words set close.
            const words = request === null ? line : `\`${[...request[2].matchAll(/"([^"]*)"|(\S+)/g)].map((word) => word[1] ?? word[2]).join(request[1].length === 1 ? ' ' : '')}\``;
            lines.push(words);
            if (tag && !words.endsWith('\\c')) { flush(); tag = false; }
            continue;
        }
        flush();
        tag = request[1] === 'TP';
        if (/^S[HS]$/.test(request[1])) pieces.push({ where: `${file} heading`, text: request[2] });
    }
    flush();
    return pieces;
}

const manualPages = (folder) => readdirSync(join(source, folder)).filter((name) => name.endsWith('.1.in')).map((name) => `${folder}/${name}`);

/** Every text the project ships, by language. @type {Record<string, Piece[]>} */
const shipped = {
    cs: [...catalogueTexts('web/page/texts.cs.json'), ...markdownTexts('README.cs.md'), ...poTexts('po/cs.po'), ...manualPages('man/cs').flatMap(roffTexts)],
    en: [...catalogueTexts('web/page/texts.en.json'), ...manualPages('man').flatMap(roffTexts)],
};

// The glossary's tables, by language: the words not to use (a `*` any
// ending), and the names from the program that a Czech sentence names first.
function glossary() {
    const section = read('CONTRIBUTING.md').split('\n## The glossary\n')[1]?.split('\n## ')[0];
    assert.ok(section, 'CONTRIBUTING.md has no section "The glossary"');
    /** @type {Record<string, { forbidden: string[], names: string[] }>} */
    const tables = {};
    let language = '';
    for (const line of section.split('\n').filter((each) => each.startsWith('|'))) {
        const cells = line.split('|').slice(1, -1).map((cell) => cell.trim());
        if (/^Czech term$/.test(cells[0])) language = 'cs';
        else if (/^English term$/.test(cells[0])) language = 'en';
        else if (!/^-+$/.test(cells[0])) {
            tables[language] ??= { forbidden: [], names: [] };
            tables[language].forbidden.push(...[...cells.at(-1).matchAll(/`([^`]+)`/g)].map((word) => word[1]));
            tables[language].names.push(...[...cells[0].matchAll(/`([a-z]+)`/g)].map((word) => word[1]));
        }
    }
    return tables;
}
const terms = glossary();

/** A forbidden word as a pattern: whole words, any space between, `*` any ending. @param {string} word */
const forbiddenPattern = (word) => new RegExp(`(?<!\\p{L})${word.split(/\s+/).map((part) => part.replace(/[.*+?^${}()|[\]\\]/g, (character) => (character === '*' ? '\\p{L}*' : `\\${character}`))).join('[\\s\\u00a0]+')}(?!\\p{L})`, 'iu');

// A word that follows a value without being counted by it; a text with
// another word after a value that counts nothing is written round it
// ("fronta (kapacita {capacity}) zůstává").
const notCounted = new Set(['až', 'do', 'a', 'i', 'nebo', 'dává']);

// The rules, each the faults it finds in a text of its language.
/** @type {Record<string, (piece: Piece, language: string) => string[]>} */
const rules = {
    'a one-letter word before an ordinary space': ({ text }, language) => (language !== 'cs' ? [] : [...text.matchAll(/(?<![\p{L}\p{N}\p{M}_\-./\\%$])([ksvzouai])[ \t\n]\S*/giu)].map((match) => match[0])),
    'a sentence that starts with a bare name from the program': ({ text }, language) => {
        if (language !== 'cs') return [];
        const names = terms.cs.names.join('|');
        return text.replace(/\s+/g, ' ').split(/(?<=[.!?…])\s+(?=\S)/u)
            .filter((sentence) => /[.!?…][“")]*$/u.test(sentence) && new RegExp(`^(${names})[ \u00a0]`).test(sentence))
            .map((sentence) => sentence.slice(0, 40));
    },
    // Not in a name from the program, its output or a {value}.
    'a word the glossary forbids': ({ text }, language) => terms[language].forbidden
        .map((word) => [word, forbiddenPattern(word).exec(text.replace(/`[^`]*`|\{[a-z]+\}/g, ' '))?.[0]]).filter(([, found]) => found).map(([word, found]) => `${found} (${word})`),
    // Not in a name from the program or its output, where a number is as typed.
    'a number of more than four digits not set the Czech way': ({ text }, language) => (language !== 'cs' ? []
        : [...text.replace(/`[^`]*`/g, ' ').matchAll(/(?<![\p{L}\p{N}.,\\])-?\d{5,}/gu)].map((match) => match[0])),
    'a curly apostrophe': ({ text }, language) => (language !== 'en' ? [] : [...text.matchAll(/\S*[’‘]\S*/g)].map((match) => match[0])),
    'a counted noun after a value in a text without plural forms': ({ text, key }, language) => {
        if (language !== 'cs' || key === undefined || /-(one|few|many)$/.test(key)) return [];
        return [...text.matchAll(/\{[a-z]+\}[ \u00a0](\p{Ll}+)/gu)].filter((match) => !notCounted.has(match[1])).map((match) => match[0]);
    },
};

test('the rules find the faults they are for', () => {
    const planted = [
        ['a one-letter word before an ordinary space', 'cs', 'Hodnota je v poli.'],
        ['a one-letter word before an ordinary space', 'cs', 'Hodnota je v\npoli.'],
        ['a sentence that starts with a bare name from the program', 'cs', 'Kruh se točí. first se posouvá dopředu.'],
        ['a word the glossary forbids', 'cs', 'Hodnota jde do místa\u00a00.'],
        ['a word the glossary forbids', 'en', 'The engine answers.'],
        ['a number of more than four digits not set the Czech way', 'cs', 'Celé číslo od -2147483648.'],
        ['a curly apostrophe', 'en', 'The link’s prediction.'],
        ['a counted noun after a value in a text without plural forms', 'cs', 'Nejvýš {limit} znaků.'],
    ];
    for (const [rule, language, text] of planted) {
        const piece = { where: 'web/page/texts.cs.json planted.text', text, key: 'text' };
        assert.notDeepEqual(rules[rule](piece, language), [], `${rule} finds nothing in "${text}"`);
    }
    const fine = { where: 'web/page/texts.cs.json planted.text', text: 'Ukazatel first se posouvá v\u00a0poli o\u00a0jednu pozici.', key: 'text' };
    for (const rule of Object.keys(rules)) assert.deepEqual(rules[rule](fine, 'cs'), [], `${rule} finds a fault in "${fine.text}"`);
});

test('the glossary names forbidden words and the names from the program in each language', () => {
    for (const language of ['cs', 'en']) assert.ok(terms[language]?.forbidden.length > 0, `the glossary has no forbidden ${language} words`);
    assert.ok(terms.cs.names.includes('put') && terms.cs.names.includes('first'), 'the Czech glossary names no names from the program');
});

for (const [rule, find] of Object.entries(rules)) {
    test(`no shipped text has ${rule}`, () => {
        const faults = Object.entries(shipped).flatMap(([language, pieces]) => pieces
            .flatMap((piece) => find(piece, language).map((fault) => `${piece.where}: ${JSON.stringify(fault)}`)));
        assert.deepEqual(faults, []);
    });
}
