// One page in two languages: opened by a Czech browser it speaks Czech in
// every mode (operations, refusals, a link's errors, practice and an
// exercise, the projector view, the demonstration), with no word of the
// English catalogue's texts that Czech does not share, and opened by an
// English one it speaks English with no word of the Czech catalogue's; the
// link's lang, else the browser's languages in their order, else English
// chooses; the switch keeps the scenario, the step in view, what was typed
// and an exercise's question and score, and writes the language into the
// address, whose link opens the page in it elsewhere. Nothing overflows the
// window in either language at 375 and 1280 px, the ring, why and the
// Trace's new row stay in view on a phone, the whole ring in the projector
// view at an exercise's question, and screenshots of each mode are written
// in both languages.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { addressOf, assertInWindow, forEachOrigin, screenshotPath, setting } from './support.mjs';
import { tourEveryMode } from './tour.mjs';

const source = setting('QUEUE_SOURCE');
const catalogues = Object.fromEntries(['en', 'cs'].map((language) =>
    [language, JSON.parse(readFileSync(join(source, `web/page/texts.${language}.json`), 'utf8'))]));

// The words of a catalogue's texts: their letters, without the values and
// the program's names in `code`.
function wordsOf(texts) {
    const words = new Set();
    const walk = (value) => {
        if (typeof value === 'string') {
            for (const word of value.replace(/\{[a-z]+\}/g, ' ').replace(/`[^`]*`/g, ' ').match(/\p{L}+/gu) ?? []) words.add(word);
        } else {
            Object.values(value).forEach(walk);
        }
    };
    walk({ ...texts, note: '', language: '' });
    return words;
}

// The words of each language that the other's texts do not use: one of them
// on the page in the other language is a text of the wrong catalogue.
const ownWords = (language, other) => new Set([...wordsOf(catalogues[language])].filter((word) => !wordsOf(catalogues[other]).has(word)));
const foreign = { cs: ownWords('en', 'cs'), en: ownWords('cs', 'en') };

// The words the page shows or says, each with where it is: its visible
// texts (and the status line a screen reader hears), the labels given as
// attributes, the meanings after Program output's lines and the title;
// not the engine's and the program's words (the Trace, the lines of Program
// output, the C++, the command and the links, where they are shown and
// where the status line says they were copied), what was typed, or a text
// marked as written in another language.
function shownWords() {
    const notTexts = 'script, style, code, #trace, .output-text, .code-text, .code-expression, .typed, #command, #exercise-link';
    const language = document.documentElement.lang;
    const found = [];
    // What Copy command and Copy as exercise copied, which the status line
    // repeats: the program's words and a link, no texts of the page.
    const copied = ['#command', '#exercise-link'].map((selector) => document.querySelector(selector)?.textContent ?? '').filter(Boolean);
    const add = (text, where) => {
        const said = copied.reduce((rest, each) => rest.split(each).join(' '), text);
        for (const word of said.match(/\p{L}+/gu) ?? []) found.push({ word, where });
    };
    const name = (element) => `${element.tagName.toLowerCase()}${element.id ? `#${element.id}` : ''}${element.className && typeof element.className === 'string' ? `.${element.className.split(' ')[0]}` : ''}`;
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const element = node.parentElement;
        if (!element || element.closest(notTexts) || element.closest('[lang]')?.getAttribute('lang') !== language) continue;
        if (element.checkVisibility()) add(node.textContent ?? '', name(element));
    }
    for (const element of document.querySelectorAll('[aria-label], [title], [placeholder], [alt]')) {
        if (element.closest('[lang]')?.getAttribute('lang') !== language) continue;
        for (const attribute of ['aria-label', 'title', 'placeholder', 'alt']) add(element.getAttribute(attribute) ?? '', `${name(element)}[${attribute}]`);
    }
    for (const line of document.querySelectorAll('.output-text[data-gloss]')) add(line.getAttribute('data-gloss') ?? '', 'the meaning of a line of Program output');
    add(document.title, 'title');
    return found;
}

// What is wider than the window, or a text wider than its own box: the
// page itself, an element's box past the window's edges (but in the boxes
// that scroll their lines sideways, the Trace, Program output and the C++),
// or a control's text that its box cuts.
function overflowing() {
    const scrollers = '#trace, #output, pre, .command-text, #exercise-link';
    // A text in a box clipped away is there for screen readers only.
    const clipped = (element) => {
        for (let around = element; around; around = around.parentElement) if (getComputedStyle(around).clip !== 'auto') return true;
        return false;
    };
    const found = [];
    if (document.documentElement.scrollWidth > innerWidth) found.push(`the page is ${document.documentElement.scrollWidth} px wide`);
    for (const element of document.querySelectorAll('body *')) {
        if (element.closest(scrollers) || !element.checkVisibility() || element.closest('svg') || clipped(element)) continue;
        const box = element.getBoundingClientRect();
        if (box.width === 0) continue;
        const what = `${element.tagName.toLowerCase()}${element.id ? `#${element.id}` : ''} "${(element.textContent ?? '').trim().slice(0, 40)}"`;
        if (box.right > innerWidth + 0.5 || box.left < -0.5) found.push(`${what} reaches ${box.left.toFixed(0)} to ${box.right.toFixed(0)}`);
        if (element.matches('button, label, summary, legend, th, td, select, .hint, .caption, h1, h2, h3, li, a')
            && getComputedStyle(element).display !== 'inline' && element.scrollWidth > element.clientWidth + 1) {
            found.push(`${what} is ${element.scrollWidth} px of text in ${element.clientWidth} px`);
        }
    }
    return found;
}

forEachOrigin('the page in Czech and in English', (harness, origin) => {
    for (const [language, locale] of [['cs', 'cs-CZ'], ['en', 'en-US']]) {
        for (const viewport of [{ width: 1280, height: 800 }, { width: 375, height: 800 }]) {
            test(`a browser in ${locale} at ${viewport.width} px: the page in ${language} in every mode, no text of the other catalogue, nothing too wide`, async () => {
                await harness.use(origin, { locale, viewport, reducedMotion: 'reduce' }, async ({ page }) => {
                    const problems = [];
                    const look = async (mode) => {
                        assert.equal(await page.getAttribute('html', 'lang'), language, mode);
                        for (const { word, where } of await page.evaluate(shownWords)) {
                            if (foreign[language].has(word)) problems.push(`"${word}" in ${where} (${mode})`);
                        }
                        for (const found of await page.evaluate(overflowing)) problems.push(`${found} (${mode})`);
                        // The projector view shows the ring whole, wherever the page was scrolled to before.
                        if (mode === 'an exercise in the projector view') await assertInWindow(page, ['#ring svg'], 'in the projector view at the exercise\'s question');
                    };
                    const shot = (name) => page.screenshot({ path: screenshotPath(`languages-${language}-${viewport.width}-${name}-${origin}.png`), fullPage: viewport.width > 1000 });
                    await tourEveryMode(page, { texts: catalogues[language], look, shot });
                    assert.deepEqual([...new Set(problems)], []);
                });
            });
        }
    }

    test('in Czech the glossary gives the Czech textbooks\' terms', async () => {
        await harness.use(origin, { locale: 'cs-CZ' }, async ({ page }) => {
            const glossary = await page.locator('.glossary').textContent();
            for (const term of ['začátek', 'čelo', 'konec', 'vložit', 'vybrat', 'kruhová fronta']) assert.match(glossary, new RegExp(term), term);
            assert.match(await page.locator('.why').textContent(), /komentáři, které jsou anglicky/);
        });
    });

    // The language: the link's, else the first of the browser's that the
    // page is written in, else English.
    const choices = [
        { languages: ['cs-CZ', 'en-US'], fragment: '', language: 'cs' },
        { languages: ['en-GB', 'cs'], fragment: '', language: 'en' },
        { languages: ['de-DE', 'cs', 'en'], fragment: '', language: 'cs' },
        { languages: ['fr-FR', 'de'], fragment: '', language: 'en' },
        { languages: ['cs-CZ'], fragment: '#capacity=3&lang=en', language: 'en' },
        { languages: ['en-US'], fragment: '#capacity=3&ops=put+1&lang=cs', language: 'cs' },
        { languages: ['cs-CZ'], fragment: '#capacity=3&ops=put+1&lang=xx', language: 'cs' },
    ];
    for (const { languages, fragment, language } of choices) {
        test(`a browser of ${languages.join(', ')} opening ${fragment || 'the page'} is answered in ${language}`, async () => {
            await harness.use(origin, { languages, fragment }, async ({ page }) => {
                assert.equal(await page.getAttribute('html', 'lang'), language);
                const current = page.locator('#languages [aria-current="true"]');
                assert.equal(await current.getAttribute('lang'), language);
                assert.equal(await current.textContent(), catalogues[language].languages['own-name']);
                if (fragment.endsWith('lang=xx')) {
                    assert.equal(await page.getByRole('alert').textContent(), 'Neprovedeno: Odkaz chce stránku v\u00a0jazyce „xx“, ve kterém stránka napsaná není: jazyk vyberte nahoře na stránce. Z\u00a0odkazu se nenačetlo nic: toto je nová fronta s\u00a0kapacitou 10.');
                }
            });
        });
    }

    test('the switch keeps the scenario, the step in view and what was typed, and the address carries the language', async () => {
        await harness.use(origin, { fragment: '#capacity=5&ops=put+1,put+2,put+3,get' }, async ({ page }) => {
            await page.click('#back');
            await page.fill('#value', '42');
            await page.fill('#capacity', '7');
            const trace = await page.locator('#trace').textContent();
            const output = await page.locator('#output').textContent();
            assert.equal(await page.locator('#step-count').textContent(), 'Step 3 of 4');
            const czech = page.getByRole('link', { name: 'Česky', exact: true });
            assert.equal(await czech.getAttribute('lang'), 'cs');
            assert.equal(await czech.getAttribute('hreflang'), 'cs');
            assert.match(await czech.getAttribute('href'), /#capacity=5&ops=put\+1,put\+2,put\+3,get&step=3&lang=cs$/);
            await czech.click();

            assert.equal(await page.getAttribute('html', 'lang'), 'cs');
            assert.equal(await page.title(), 'Kruh: kruhová fronta krok za krokem');
            assert.equal(await page.locator('#step-count').textContent(), 'Krok 3/4');
            assert.equal(await page.locator('#ring-caption').textContent(), 'Po operaci put 3: first 0, last 2, count 3/5.');
            assert.equal(await page.locator('#viewing').isVisible(), true);
            assert.equal(await page.locator('#trace').textContent(), trace);
            assert.equal(await page.locator('#output').textContent(), output, 'the lines of Program output as queue-demo prints them');
            assert.equal(await page.locator('.output-text[data-gloss]').count(), 0, 'in Czech the lines need no English meaning');
            assert.equal(await page.inputValue('#value'), '42');
            assert.equal(await page.inputValue('#capacity'), '7');
            assert.match(await page.locator('#capacity-hint').textContent(), /zatím nepoužito/);
            assert.equal(await page.getByRole('button', { name: 'Vložit', exact: true }).count(), 1);
            assert.deepEqual(await page.locator('.account-text:not([hidden])').evaluateAll((all) => all.map((each) => each.lang)), ['cs', 'cs']);
            const address = await addressOf(page);
            assert.equal(address, '#capacity=5&ops=put+1,put+2,put+3,get&step=3&lang=cs');
            // The step in view is where an operation continues from.
            await page.click('#print');
            assert.equal(await page.locator('#step-note').textContent(), 'Navázáno na krok 3: 1 pozdější krok je odložen; tlačítko Zpět ho vrátí.');
            await page.click('#undo');
            assert.equal(await page.locator('#step-note').textContent(), 'Obnoven 1 krok.');

            // Opened elsewhere, by an English browser, the link speaks Czech, at the step in view.
            await harness.use(origin, { fragment: address }, async (elsewhere) => {
                assert.equal(await elsewhere.page.getAttribute('html', 'lang'), 'cs');
                assert.equal(await elsewhere.page.locator('#trace').textContent(), trace);
                assert.equal(await elsewhere.page.locator('#step-count').textContent(), 'Krok 3/4');
            });

            await page.getByRole('link', { name: 'English', exact: true }).click();
            assert.equal(await page.getAttribute('html', 'lang'), 'en');
            assert.equal(await addressOf(page), '#capacity=5&ops=put+1,put+2,put+3,get&lang=en');
            assert.equal(await page.locator('#ring-caption').textContent(), 'After get -> 1: first 1, last 2, count 2 of 5.');
        });
    });

    test('the switch keeps an exercise\'s question, its score and the answer being typed', async () => {
        await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,get&practice=put+3,put+4' }, async ({ page }) => {
            // The first prediction all but its count right: put 3 goes to slot 2, and count becomes 2.
            await page.check('input[name="outcome"][value="done"]');
            for (const [field, value] of [['slot', '2'], ['first', '1'], ['last', '2'], ['count', '3']]) await page.fill(`#predict-${field}`, value);
            await page.click('#check');
            assert.equal(await page.locator('#practice-score').textContent(), 'Score: 4 of 5 answers right; 0 of 1 prediction wholly right');
            await page.click('#next-prediction');
            assert.match(await page.locator('#prediction legend').textContent(), /2 of 2: what will put 4 do\?/);
            await page.check('input[name="outcome"][value="done"]');
            await page.fill('#predict-slot', '0');

            await page.getByRole('link', { name: 'Česky', exact: true }).click();
            assert.equal(await page.locator('#prediction-legend').textContent(),
                'Přechod: last přejde z\u00a0poslední pozice na pozici 0, otázka 2/2: co udělá put 4?');
            assert.equal(await page.locator('#practice-score').textContent(), 'Skóre: správné odpovědi 4/5; zcela správné předpovědi 0/1');
            assert.equal(await page.isChecked('input[name="outcome"][value="done"]'), true);
            assert.equal(await page.inputValue('#predict-slot'), '0');
            assert.equal(await addressOf(page), '#capacity=3&ops=put+1,put+2,get&practice=put+3,put+4&predicted=done.2.1.2.3&question=next&lang=cs');
            for (const [field, value] of [['first', '1'], ['last', '0'], ['count', '3']]) await page.fill(`#predict-${field}`, value);
            await page.click('#check');
            assert.equal(await page.locator('#verdict-caption').textContent(), 'put 4: vše správně');
            assert.equal(await page.locator('#exercise-end').textContent(), 'Cvičení je hotové: zcela správně 1/2.');
            assert.equal(await page.locator('#practice-score').textContent(), 'Skóre: správné odpovědi 9/10; zcela správné předpovědi 1/2');
            // The exercise's list speaks Czech, each link with the language.
            const links = page.locator('#exercise-list a');
            assert.equal(await links.first().textContent(), 'První vložení do nové fronty');
            assert.match(await links.first().getAttribute('href'), /#capacity=4&practice=put\+5,put\+6,get&title=[^&]+&prompt=[^&]+&lang=cs$/);
        });
    });

    // The projector view in Czech as the classroom has it in English: no
    // sideways scrolling on any screen, nothing to scroll at 960 x 540, at
    // an exercise's question, at its verdict and at its end.
    for (const screen of [{ width: 375, height: 800, scale: 1 }, { width: 768, height: 1024, scale: 1 }, { width: 960, height: 540, scale: 2 },
        { width: 1920, height: 1080, scale: 1 }]) {
        test(`the projector view in Czech at ${screen.width} x ${screen.height}: no sideways scrolling${screen.width === 960 ? ', nothing to scroll' : ''}`, async () => {
            const context = await harness.browser.newContext({ viewport: { width: screen.width, height: screen.height },
                deviceScaleFactor: screen.scale, reducedMotion: 'reduce', locale: 'cs-CZ' });
            try {
                const page = await context.newPage();
                await page.goto(`${harness.pageUrl(origin)}#capacity=3&ops=put+1,put+2,get&practice=put+3,put+4`);
                await page.locator('body[data-ready="true"]').waitFor();
                await page.click('#projector');
                const answer = async (values) => {
                    await page.check('input[name="outcome"][value="done"]');
                    for (const [field, value] of Object.entries(values)) await page.fill(`#predict-${field}`, value);
                    await page.click('#check');
                };
                /** @type {[string, () => Promise<unknown>][]} */
                const modes = [['question', async () => {}], ['verdict', () => answer({ slot: '3', first: '1', last: '3', count: '3' })],
                    ['end', async () => { await page.click('#next-prediction'); await answer({ slot: '0', first: '1', last: '0', count: '3' }); }]];
                for (const [mode, reach] of modes) {
                    await reach();
                    const { sideways, scrolls } = await page.evaluate(() => ({
                        sideways: document.documentElement.scrollWidth > innerWidth, scrolls: document.documentElement.scrollHeight > innerHeight }));
                    await page.screenshot({ path: screenshotPath(`languages-cs-projector-${screen.width}-${mode}-${origin}.png`) });
                    assert.equal(sideways, false, `sideways at the ${mode}`);
                    if (screen.width === 960) assert.equal(scrolls, false, `scrolls at the ${mode}`);
                }
            } finally {
                await context.close();
            }
        });
    }

    test('on a phone in Czech the ring, why and the Trace\'s new row are in view after each operation', async () => {
        const fragment = '#capacity=8&ops=put+10,put+20,put+30,put+40,put+50,get,get,put+60,print,put+70,put+80,put+90';
        await harness.use(origin, { fragment, locale: 'cs-CZ', viewport: { width: 375, height: 800 }, reducedMotion: 'reduce' }, async ({ page }) => {
            for (const words of [['put', '100'], ['put', '110'], ['get'], ['print'], ['undo']]) {
                if (words[0] === 'put') {
                    await page.fill('#value', words[1]);
                    await page.press('#value', 'Enter');
                } else {
                    await page.click(`#${words[0]}`);
                }
                await assertInWindow(page, ['#ring svg', '#why', '#trace .trace-row.selected .trace-ends', '#trace .trace-row.selected .trace-name'],
                    `after ${words.join(' ')}`);
            }
            await page.screenshot({ path: screenshotPath(`languages-cs-375-ring-in-view-${origin}.png`) });
        });
    });
});

test('a catalogue\'s texts are its own language\'s: the Czech catalogue repeats an English text only for a name of the program or a joiner', () => {
    const same = [];
    for (const [section, entries] of Object.entries(catalogues.en)) {
        if (typeof entries !== 'object') continue;
        for (const [key, text] of Object.entries(entries)) {
            if (typeof text === 'string' && catalogues.cs[section]?.[key] === text) same.push(`${section}.${key}`);
        }
    }
    // (the verdict's heard marks are values and joiners alone)
    assert.deepEqual(same.sort(), ['messages.word-cut', 'ring.count-label', 'ring.hand-first', 'ring.hand-last', 'slots.hands-joiner',
        'verdict.heard-engine-mark', 'verdict.heard-marks-joiner', 'verdict.lesson-joiner', 'verdict.summary-asked',
        'verdict.summary-joiner']);
});
