// The step that puts the page together takes put and get from the header
// and their account from the README of each language, and fails rather than
// show a page that has drifted from them: a rule whose line or words are no
// longer there stops the build and names what is missing, and so does a
// rule that rules.json and the engine do not both have, a refusal of the
// engine that a catalogue of texts does not word as the engine answers it,
// or a language of the page that is not the engine's.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { assembleArguments, setting } from './support.mjs';

const source = setting('QUEUE_SOURCE');
const work = mkdtempSync(join(tmpdir(), 'assemble-'));
after(() => rmSync(work, { recursive: true, force: true }));
const rulesFile = readFileSync(join(source, 'web/rules.json'), 'utf8');
const { rules } = JSON.parse(rulesFile);
const textsFile = readFileSync(join(source, 'web/page/texts.en.json'), 'utf8');
const czechFile = readFileSync(join(source, 'web/page/texts.cs.json'), 'utf8');
const readmes = { en: join(source, 'README.md'), cs: join(source, 'README.cs.md') };
const catalogues = { en: join(source, 'web/page/texts.en.json'), cs: join(source, 'web/page/texts.cs.json') };

// Runs the step with the header, READMEs, rules and catalogues given (the
// real ones by default: a README or a catalogue given replaces its
// language's) and the engine that the build made.
function assemble({ header = join(source, 'queue/circular_queue.h'), readme = {}, rulesJson = join(source, 'web/rules.json'),
    texts = {}, page = join(source, 'web/page') } = {}) {
    const out = join(work, 'index.html');
    rmSync(out, { force: true });
    const readmeOptions = Object.entries({ ...readmes, ...readme }).map(([language, file]) => `${language}=${file}`);
    const textsOptions = Object.values({ ...catalogues, ...texts });
    const run = spawnSync(process.execPath, assembleArguments({ page, header, readme: readmeOptions, rules: rulesJson, texts: textsOptions, out }),
        { encoding: 'utf8' });
    return { status: run.status, stderr: run.stderr, page: run.status === 0 ? readFileSync(out, 'utf8') : '' };
}

// A copy of `file` with `from` replaced by `to`, which must be there.
function altered(file, from, to) {
    const text = readFileSync(join(source, file), 'utf8');
    assert.ok(text.includes(from), `${file} no longer holds ${from}`);
    const copy = join(work, file.replace(/\//g, '-'));
    writeFileSync(copy, text.replace(from, to));
    return copy;
}

test('every rule marks lines of put or get and words of the README', () => {
    const { status, stderr, page } = assemble();
    assert.equal(status, 0, stderr);
    for (const [rule, { source: fragments, readme }] of Object.entries(rules)) {
        const lines = page.match(new RegExp(`class="code-line" data-rules="[^"]*\\b${rule}\\b`, 'g')) ?? [];
        assert.equal(lines.length, fragments.length, `${rule}: lines marked`);
        assert.ok(new RegExp(`class="account-part" data-rules="[^"]*\\b${rule}\\b`).test(page), `${rule}: words marked (${readme[0]})`);
    }
    assert.ok(!/\{\{[a-z-]+\}\}/.test(page), 'a part of the template was left unfilled');
});

test('a line of put that is gone stops the build and is named', () => {
    const { status, stderr } = assemble({ header: altered('queue/circular_queue.h', '++count;', 'count += 1;') });
    assert.notEqual(status, 0);
    assert.match(stderr, /rule put-into-next-slot: "\+\+count" is not in put's definition/);
});

test('a definition that is gone stops the build', () => {
    const { status, stderr } = assemble({ header: altered('queue/circular_queue.h', 'inline bool CircularQueue::get(', 'inline bool CircularQueue::take(') });
    assert.notEqual(status, 0);
    assert.match(stderr, /no definition of CircularQueue::get/);
});

test('words of the README that are gone stop the build and are named', () => {
    const { status, stderr } = assemble({ readme: { en: altered('README.md', 'wrapping the same way', 'wrapping likewise') } });
    assert.notEqual(status, 0);
    assert.match(stderr, /rule get-wraps-to-slot-zero: "wrapping the same way\." is not in the README's account of get \(.*README\.md, en\)/);
});

test('words of the Czech README that are gone stop the build and are named', () => {
    const { status, stderr } = assemble({ readme: { cs: altered('README.cs.md', 'tady za poslední', 'tady po poslední') } });
    assert.notEqual(status, 0);
    assert.match(stderr, /rule get-wraps-to-slot-zero: "přičemž i tady za poslední pozicí následuje pozice 0\." is not in the README's account of get \(.*README\.cs\.md, cs\)/);
});

test('a README whose section of the account is gone stops the build and is named', () => {
    const { status, stderr } = assemble({ readme: { cs: altered('README.cs.md', '## Jak kruh funguje', '## Jak to funguje') } });
    assert.notEqual(status, 0);
    assert.match(stderr, /no "Jak kruh funguje" section in .*README\.cs\.md/);
});

test('each language\'s account reaches the page, in an element of its language', () => {
    const { status, stderr, page } = assemble();
    assert.equal(status, 0, stderr);
    const accounts = [...page.matchAll(/<span class="account-text" lang="([a-z]+)" data-language="\1"( hidden)?>/g)]
        .map(([, language, hidden]) => `${language}${hidden ?? ''}`);
    assert.deepEqual(accounts, ['en', 'cs hidden', 'en', 'cs hidden']);
    assert.match(page, /<span class="account-part" data-rules="put-refused-full"><code>put<\/code> se odmítne/);
});

// rules.json with `change` made to it.
function rulesWith(change) {
    const copy = JSON.parse(rulesFile);
    change(copy);
    const file = join(work, 'rules.json');
    writeFileSync(file, JSON.stringify(copy));
    return file;
}

// The page's modules with practice.js's questions of print changed.
function pageAsking(printQuestions) {
    const page = join(work, 'page');
    cpSync(join(source, 'web/page'), page, { recursive: true });
    const file = join(page, 'practice.js');
    const from = "print: ['count', 'removed', 'never'],";
    const text = readFileSync(file, 'utf8');
    assert.ok(text.includes(from), `practice.js no longer holds ${from}`);
    writeFileSync(file, text.replace(from, `print: ${JSON.stringify(printQuestions)},`));
    return page;
}

for (const [name, questions] of [['in another order', ['removed', 'count', 'never']], ['one fewer', ['count', 'removed']]]) {
    test(`practice.js asking print's questions ${name} than a link's prediction answers them stops the build and is named`, () => {
        const { status, stderr } = assemble({ page: pageAsking(questions) });
        assert.notEqual(status, 0);
        assert.match(stderr, /practice\.js asks .* of print, and a link's prediction answers \["count","removed","never"\]/);
    });
}

test('a rule of the engine that rules.json lacks stops the build and is named', () => {
    const { status, stderr } = assemble({ rulesJson: rulesWith((all) => delete all.rules['get-advances']) });
    assert.notEqual(status, 0);
    assert.match(stderr, /has no entry for the engine's rule get-advances/);
});

test('a rule in rules.json that the engine lacks stops the build and is named', () => {
    const { status, stderr } = assemble({ rulesJson: rulesWith((all) => {
        all.rules['get-jumps'] = { ...all.rules['get-advances'] };
    }) });
    assert.notEqual(status, 0);
    assert.match(stderr, /names get-jumps, which is not a rule of the engine/);
});

// A catalogue (texts.en.json unless `of` is another) with `change` made to
// its refusals, or to the whole of it.
function textsWith(change, { of = textsFile, whole = false } = {}) {
    const copy = JSON.parse(of);
    change(whole ? copy : copy.refusals);
    const file = join(work, `texts.${copy.language}.json`);
    writeFileSync(file, JSON.stringify(copy));
    return { [JSON.parse(of).language]: file };
}

test('every catalogue\'s words for every refusal reach the page', () => {
    const { status, stderr, page } = assemble();
    assert.equal(status, 0, stderr);
    const inlined = JSON.parse(/<script id="texts" type="application\/json">(.*)<\/script>/.exec(page)[1]);
    assert.deepEqual(inlined.catalogues.map((texts) => texts.refusals), [JSON.parse(textsFile).refusals, JSON.parse(czechFile).refusals]);
});

// How the catalogue may fall out of step with the engine, and what the
// build says then.
const textCases = [
    { name: 'a refusal of the engine that it lacks', change: (all) => delete all['link-key-twice'],
        said: /has no words for the engine's refusal link-key-twice/ },
    { name: 'a refusal the engine lacks', change: (all) => { all['link-too-short'] = 'The link is too short.'; },
        said: /words link-too-short, which is not a refusal of the engine/ },
    { name: 'a source of a refusal that it lacks', change: (all) => delete all['bad-capacity'].link,
        said: /has no words for bad-capacity from link/ },
    { name: 'a source the refusal does not come from', change: (all) => { all['missing-number'].capacity = 'Type a number.'; },
        said: /words missing-number from capacity, which it does not come from/ },
    { name: 'a value the refusal does not carry', change: (all) => { all['bad-capacity'].capacity += ' {limit}'; },
        said: /bad-capacity from capacity names \{limit\}, which it does not carry/ },
    { name: 'a text that does not name the word refused', change: (all) => { all['link-unknown-key'] = 'The link holds a key it should not.'; },
        said: /link-unknown-key does not name \{word\}, the word refused/ },
];

for (const { name, change, said } of textCases) {
    test(`the catalogue of texts with ${name} stops the build and is named`, () => {
        const { status, stderr } = assemble({ texts: textsWith(change) });
        assert.notEqual(status, 0);
        assert.match(stderr, said);
    });
}

// How the Czech catalogue may fall out of step with the English one, with
// the engine or with the plural forms of its language, and what the build
// says then.
const czechCases = [
    { name: 'a text the English has', change: (all) => delete all.ring.heading,
        said: /texts\.cs\.json lacks ring\.heading, which .*texts\.en\.json has/ },
    { name: 'a text the English lacks', change: (all) => { all.ring['old-caption'] = 'Starý popisek.'; },
        said: /texts\.cs\.json holds ring\.old-caption, which .*texts\.en\.json does not have/ },
    { name: 'a refusal of the engine', change: (all) => delete all.refusals['link-unknown-language'],
        said: /texts\.cs\.json has no words for the engine's refusal link-unknown-language/ },
    { name: 'a plural form of Czech', change: (all) => delete all.stepper['continued-few'],
        said: /present\.js says stepper\.continued for a number: .*texts\.cs\.json needs it as one text or in each plural form of cs \(stepper\.continued-one, stepper\.continued-few, stepper\.continued-many\), and lacks stepper\.continued-few/ },
    { name: 'a plural form its language does not have', change: (all) => { all.stepper['restored-two'] = 'Obnovena {restored} kroky.'; },
        said: /texts\.cs\.json holds stepper\.restored-two, which neither index\.html nor the scripts use/ },
    { name: 'a value a script does not give', change: (all) => { all.stepper['step-count'] = 'Krok {step} z {total}'; },
        said: /texts\.cs\.json: stepper\.step-count names \{total\}, which present\.js does not give/ },
    { name: 'a language a link may not name', change: (all) => { all.language = 'de'; },
        said: /texts\.de\.json is in the language "de", which is not one a link may name \(cs, en\)/ },
];

for (const { name, change, said } of czechCases) {
    test(`the Czech catalogue without or with ${name} stops the build and is named`, () => {
        const { status, stderr } = assemble({ texts: textsWith(change, { of: czechFile, whole: true }) });
        assert.notEqual(status, 0);
        assert.match(stderr, said);
    });
}

test('an English catalogue with a plural form English does not have stops the build and is named', () => {
    const { status, stderr } = assemble({ texts: textsWith((all) => { all.stepper['continued-few'] = 'Continued from step {step}.'; }, { whole: true }) });
    assert.notEqual(status, 0);
    assert.match(stderr, /texts\.en\.json holds stepper\.continued-few, which neither index\.html nor the scripts use/);
});

test('a page without its catalogue in a language a link may name stops the build and is named', () => {
    const out = join(work, 'index.html');
    const run = spawnSync(process.execPath, assembleArguments({ texts: [catalogues.en], out }), { encoding: 'utf8' });
    assert.notEqual(run.status, 0);
    assert.match(run.stderr, /the page needs one catalogue of texts in cs, and 0 are given/);
});

test('a rule without the words of the Czech README stops the build and is named', () => {
    const { status, stderr } = assemble({ rulesJson: rulesWith((all) => delete all.rules['get-advances'].readme.cs) });
    assert.notEqual(status, 0);
    assert.match(stderr, /rule get-advances: .*rules\.json has no list of the README's words in cs \(readme\.cs\)/);
});

// How the C++ view's lines may fall out of step with the header: a line of
// a rule, a test that comes out false and a line that shows values must
// each still be there, and a false one must be a test.
const sourceCases = [
    { name: 'a test that is gone from the header stops the build and is named', header: ['if (count >= capacity) {', 'if (capacity <= count) {'],
        said: /rule put-refused-full: "count >= capacity" is not in put's definition/ },
    { name: 'a line whose values are shown and that has changed in the header stops the build and is named', header: ['first = (first == capacity - 1) ? 0 : first + 1;', 'first = first == capacity - 1 ? 0 : first + 1;'],
        said: /the values of get's "first = \(first == capacity - 1\) \? 0 : first \+ 1;": it is in 0 lines of get's definition/ },
    { name: 'a test that came out false and is not in the header stops the build and is named', rules: (all) => { all.rules['put-into-next-slot'].false = ['count >= capacity', 'count < 1']; },
        said: /rule put-into-next-slot: "count < 1" is not in put's definition/ },
    { name: 'a value whose line is gone stops the build and is named', rules: (all) => { all.values.put[1].line = 'if (count < 1)'; },
        said: /the values of put's "if \(count < 1\)": it is in 0 lines of put's definition/ },
    { name: 'a test that came out false with no values to show stops the build', rules: (all) => { all.values.get.shift(); },
        said: /rule get-advances: the test "if \(count <= 0\) \{" has no values/ },
    { name: 'a false test that is not a test stops the build', rules: (all) => { all.rules['get-advances'].false = ['return false']; },
        said: /rule get-advances: "return false" is not an if test/ },
    { name: 'a line both run and tested false stops the build', rules: (all) => { all.rules['put-refused-full'].false = ['count >= capacity']; },
        said: /rule put-refused-full: "if \(count >= capacity\) \{" is listed both as run and as a test that came out false/ },
];

for (const { name, header, rules: change, said } of sourceCases) {
    test(name, () => {
        const { status, stderr } = assemble(header
            ? { header: altered('queue/circular_queue.h', ...header) } : { rulesJson: rulesWith(change) });
        assert.notEqual(status, 0);
        assert.match(stderr, said);
    });
}
