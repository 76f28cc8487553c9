// Every text the page shows or says comes from the catalogue of its
// language: the page is put together with a pseudo-translation of each
// catalogue, every text of texts.en.json wrapped in ⟦ ⟧ and every text of
// texts.cs.json in ⟪ ⟫ (their {values} kept), and driven in each language,
// and after a switch from the other, through every mode (tour.mjs, the
// tour web.languages takes too); after each, no word outside the language's own
// wraps may be left but those that are not the page's texts: the C++ and
// the README's account, the Trace and Program output (the engine's), the
// command and the links, the words the user typed, and what is marked as
// written in another language (the other language's name).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { assembleArguments, launchBrowser, setting } from './support.mjs';
import { tourEveryMode } from './tour.mjs';

const source = setting('QUEUE_SOURCE');
const work = mkdtempSync(join(tmpdir(), 'texts-'));
const english = JSON.parse(readFileSync(join(source, 'web/page/texts.en.json'), 'utf8'));
const czech = JSON.parse(readFileSync(join(source, 'web/page/texts.cs.json'), 'utf8'));

// The wraps of each language's texts.
const wraps = { en: ['⟦', '⟧'], cs: ['⟪', '⟫'] };

// Every text wrapped, at any depth; the note for translators and the
// language are no texts of the page.
function wrapped(value, [open, close]) {
    if (typeof value === 'string') return `${open}${value}${close}`;
    return Object.fromEntries(Object.entries(value).map(([key, inner]) => [key, wrapped(inner, [open, close])]));
}
const pseudo = (texts) => ({ ...wrapped(texts, wraps[texts.language]), note: texts.note, language: texts.language });
// The catalogue the page speaks in each language, as this test puts it together.
const catalogueOf = { en: pseudo(english), cs: pseudo(czech) };

// The page put together from `catalogues`, English first.
function assemble(...catalogues) {
    const files = catalogues.map((texts) => {
        const file = join(work, `texts.${texts.language}.json`);
        writeFileSync(file, JSON.stringify(texts));
        return file;
    });
    const out = join(work, 'index.html');
    const run = spawnSync(process.execPath, assembleArguments({ texts: files, out }), { encoding: 'utf8' });
    return { status: run.status, stderr: run.stderr, out };
}

// The words of the page outside the wraps [open, close] of its language:
// its text (hidden parts too, so that a text waiting to be shown counts)
// without the parts that are not the page's texts, every wrapped text taken
// out, innermost first; then the labels given as attributes, the meanings
// of Program output's lines, the title and the description, the same way.
function wordsLeft([open, close]) {
    const notTexts = 'script, style, code, #trace, .output-text, .account-part, .code-text, .code-expression, .typed, #exercise-link';
    const inner = new RegExp(`${open}[^${open}${close}]*${close}`, 'g');
    const unwrapped = (text) => {
        let rest = text;
        for (let before = ''; before !== rest;) {
            before = rest;
            rest = rest.replace(inner, ' ');
        }
        return rest.match(/\p{L}[\p{L}'’-]*/gu) ?? [];
    };
    const language = document.documentElement.lang;
    const body = /** @type {HTMLElement} */ (document.body.cloneNode(true));
    for (const element of body.querySelectorAll(notTexts)) element.remove();
    for (const element of body.querySelectorAll('[lang]')) if (element.getAttribute('lang') !== language) element.remove();
    const attributes = [...document.querySelectorAll('[aria-label], [title], [placeholder], [alt]')]
        .flatMap((element) => ['aria-label', 'title', 'placeholder', 'alt'].map((name) => element.getAttribute(name) ?? ''));
    const glosses = [...document.querySelectorAll('.output-text')].map((line) => line.getAttribute('data-gloss') ?? '');
    const description = document.querySelector('meta[name="description"]')?.getAttribute('content') ?? '';
    return [...unwrapped(body.textContent), ...[document.title, description, ...attributes, ...glosses].flatMap(unwrapped)];
}

let browser;
let built;
before(async () => {
    built = assemble(catalogueOf.en, catalogueOf.cs);
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
    rmSync(work, { recursive: true, force: true });
});

// The page in `language`: opened by a browser of `locale`, and switched to
// `language` first when `switched` (so that what was drawn in the other
// language is drawn again).
const runs = [
    { language: 'en', locale: 'en-US', switched: false },
    { language: 'cs', locale: 'cs-CZ', switched: false },
    { language: 'cs', locale: 'en-US', switched: true },
    { language: 'en', locale: 'cs-CZ', switched: true },
];

for (const { language, locale, switched } of runs) {
    test(`with every text wrapped, no word of the page in ${language} is left unwrapped as it is used (a browser in ${locale}${switched ? `, switched to ${language}` : ''})`, async () => {
        assert.equal(built.status, 0, built.stderr);
        const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, locale });
        const page = await context.newPage();
        const problems = [];
        page.on('pageerror', (error) => problems.push(error.message));
        page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
        await page.goto(pathToFileURL(built.out).href);
        await page.locator('body[data-ready="true"]').waitFor();
        const look = async (after) => {
            for (const word of await page.evaluate(wordsLeft, wraps[language])) if (!left.has(word)) left.set(word, after);
        };
        const left = new Map(); // each word left, and after what it was seen

        // The scenario begun in the browser's language, then the page switched.
        if (switched) {
            await page.fill('#value', '9');
            await page.press('#value', 'Enter');
            await page.click('#back');
            await page.fill('#value', 'x');
            await page.press('#value', 'Enter');
            await page.click(`#languages [data-language="${language}"]`);
        }
        assert.equal(await page.getAttribute('html', 'lang'), language);
        await tourEveryMode(page, { texts: catalogueOf[language], look });

        assert.equal(await page.getAttribute('html', 'lang'), language);
        await context.close();
        assert.deepEqual(problems, [], 'errors on the page');
        assert.deepEqual([...left].map(([word, seen]) => `${word} (after ${seen})`), [], 'words not from the catalogue');
    });
}

// Texts the page names and the catalogue lacks, texts it holds and nobody
// uses, and values a text names that are not given, each stop the build,
// which names the text.
const section = (texts, name, change) => ({ ...texts, [name]: change({ ...texts[name] }) });
const catalogueCases = [
    { name: 'a text the template names', change: (texts) => section(texts, 'ring', ({ heading, ...rest }) => rest),
        said: /index\.html names the text ring\.heading, which .* does not have/ },
    { name: 'a text a script says', change: (texts) => section(texts, 'stepper', ({ played, ...rest }) => rest),
        said: /view\.js names the text stepper\.played, which .* does not have/ },
    { name: 'a text nobody uses', change: (texts) => section(texts, 'ring', (all) => ({ ...all, 'old-caption': 'Old.' })),
        said: /holds ring\.old-caption, which neither index\.html nor the scripts use/ },
    { name: 'a value a script does not give', change: (texts) => section(texts, 'stepper', (all) => ({ ...all, 'step-count': 'Step {step} of {total}' })),
        said: /stepper\.step-count names \{total\}, which present\.js does not give/ },
    { name: 'braces round what is not a name of lower-case letters', change: (texts) => section(texts, 'ring', (all) => ({ ...all, caption: 'After {operation}: first {first_value}.' })),
        said: /holds \{first_value\}, which is not a placeholder/ },
    { name: 'a value the template does not give', change: (texts) => section(texts, 'document', (all) => ({ ...all, title: 'The ring {version} {date}' })),
        said: /document\.title names \{date\}, which index\.html does not give/ },
    { name: 'a rule that rules.json lacks', change: (texts) => section(texts, 'rules', (all) => ({ ...all, 'get-jumps': 'get jumps.' })),
        said: /words the rule get-jumps, which .*rules\.json does not have/ },
    { name: 'a rule without its words', change: (texts) => section(texts, 'rules', ({ 'get-advances': gone, ...rest }) => rest),
        said: /has no words for the rule get-advances/ },
];

for (const { name, change, said } of catalogueCases) {
    test(`the catalogue without or with ${name} stops the build and is named`, () => {
        const { status, stderr } = assemble(change(english), czech);
        assert.notEqual(status, 0);
        assert.match(stderr, said);
    });
}
