// The step that puts the page together takes put and get from the header
// and their account from the README of each language, and fails rather than
// show a page that has drifted from them: a rule whose line or words are no
// longer there stops the build and names what is missing, and so does a
// rule that rules.json and the engine do not both have, a refusal of the
// engine that a catalogue of texts does not word as the engine answers it,
// or a language of the page that is not the engine's. What the page needs
// only once painted is packed: the script minified, its source map and the
// readable sources beside the page.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { piecesOf, unpacked } from './packed.mjs';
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

// The page's own packing (web/page/payload.js).
const { fromText, toText } = await import(pathToFileURL(join(source, 'web/page/payload.js')).href);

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
    if (run.status !== 0) return { status: run.status, stderr: run.stderr, html: '', page: '', parts: {} };
    const html = readFileSync(out, 'utf8');
    return { status: run.status, stderr: run.stderr, html, ...unpacked(html) };
}

// A copy of `file` with `from` replaced by `to`, which must be there.
function altered(file, from, to) {
    const text = readFileSync(join(source, file), 'utf8');
    assert.ok(text.includes(from), `${file} no longer holds ${from}`);
    const copy = join(work, file.replace(/\//g, '-'));
    writeFileSync(copy, text.replace(from, to));
    return copy;
}

test('every rule marks lines of put or get and words of the README, a mark for each line and each piece of the page', () => {
    const { status, stderr, page, parts } = assemble();
    assert.equal(status, 0, stderr);
    const { marks } = JSON.parse(parts.rules);
    for (const name of ['put', 'get']) {
        assert.equal(marks[name].lines.length, piecesOf(page, `${name}-source`, 'code-line').length, `${name}: a mark for each line`);
        assert.equal(marks[name].account.length, piecesOf(page, `${name}-account`, 'account-part').length, `${name}: a mark for each piece of the account`);
    }
    for (const [rule, { function: name, source: fragments, readme }] of Object.entries(rules)) {
        const lines = marks[name].lines.filter((line) => line.rules.includes(rule));
        assert.equal(lines.length, fragments.length, `${rule}: lines marked`);
        assert.ok(marks[name].account.some((piece) => piece.includes(rule)), `${rule}: words marked (${readme.en[0]})`);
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
    const { status, stderr, page, parts } = assemble();
    assert.equal(status, 0, stderr);
    const accounts = [...page.matchAll(/<span class="account-text" lang="([a-z]+)" data-language="\1"( hidden)?>/g)]
        .map(([, language, hidden]) => `${language}${hidden ?? ''}`);
    assert.deepEqual(accounts, ['en', 'cs hidden', 'en', 'cs hidden']);
    const pieces = piecesOf(page, 'put-account', 'account-part');
    const refused = pieces.findIndex((piece) => piece.startsWith('<code>put</code> se odmítne'));
    assert.ok(refused >= 0, 'the Czech account of a put refused');
    assert.deepEqual(JSON.parse(parts.rules).marks.put.account[refused], ['put-refused-full']);
});

test('the first paint needs only the markup and the style: the engine, the script and the catalogues are packed', () => {
    const { status, stderr, html, parts } = assemble();
    assert.equal(status, 0, stderr);
    const plain = html.replace(/(<script id="payload"[^>]*>)[^<]*/, '$1');
    const packedOnly = [{ what: 'the engine or the page\'s script', said: /_queueNew/ }, { what: 'the WebAssembly', said: /AGFzbQ/ },
        { what: 'a catalogue', said: /"refusals"/ }];
    for (const { what, said } of packedOnly) {
        assert.doesNotMatch(plain, said, `${what} is in the page as it stands`);
    }
    assert.match(parts.engine, /var createQueueEngine=/);
    assert.equal(Buffer.from(parts.wasm.subarray(0, 4)).toString('latin1'), '\0asm');
    assert.match(parts.script, /\._queueNew\(/);
    assert.deepEqual(JSON.parse(parts.texts).catalogues.map(({ language }) => language), ['en', 'cs']);
    // The markup packed is as the template has it, each element in its place.
    assert.equal((html.match(/<template data-packed><\/template>/g) ?? []).length, JSON.parse(parts.markup).length);
    const markupOnly = html.replace(/(<script[^>]*>)[\s\S]*?(<\/script>)/g, '$1$2');
    assert.doesNotMatch(markupOnly, /data-packed(?!><\/template>)/, 'an element marked data-packed was left in the page');
});

test('the page\'s script is minified, with its source map and the modules it names beside the page, as they are in the source tree', () => {
    const { status, stderr, parts } = assemble();
    assert.equal(status, 0, stderr);
    assert.doesNotMatch(parts.script, /\/\*\*|^[ \t]+\S/m, 'the script keeps comments or indentation');
    assert.match(parts.script, /\/\/# sourceMappingURL=page\.js\.map\n$/);
    const map = JSON.parse(readFileSync(join(work, 'page.js.map'), 'utf8'));
    assert.equal(map.version, 3);
    assert.ok(map.mappings.length > 0, 'the map maps nothing');
    assert.ok(map.sources.includes('source/main.js'), `the map names ${map.sources.join(', ')}`);
    for (const named of map.sources) {
        assert.ok(existsSync(join(work, named)), `the map names ${named}, which is not beside the page`);
    }
    const readable = readdirSync(join(source, 'web/page')).filter((file) => file.endsWith('.js') || file === 'style.css');
    assert.deepEqual(readdirSync(join(work, 'source')).sort(), readable.sort());
    for (const file of readable) {
        assert.equal(readFileSync(join(work, 'source', file), 'utf8'), readFileSync(join(source, 'web/page', file), 'utf8'), file);
    }
});

// Bytes that the packed text must carry as they are: each value that is not
// written as itself, alone, first and last, and every byte value.
const packedCases = [
    { name: 'nothing', bytes: [] },
    { name: 'one byte', bytes: [0x41] },
    { name: 'NUL, CR and < alone', bytes: [0x00, 0x0d, 0x3c] },
    { name: 'a group of NUL last', bytes: [0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x80] },
    { name: 'a group of < last', bytes: [0x3c << 1] },
    { name: 'every byte value, twice', bytes: [...Array(512).keys()].map((index) => index % 256) },
    { name: 'every byte value, seven bits apart', bytes: [...Array(256).keys()].map((index) => (index * 7) % 256) },
];

for (const { name, bytes } of packedCases) {
    test(`the packed text carries ${name} as it is, in characters the HTML parser keeps`, () => {
        const text = toText(new Uint8Array(bytes));
        assert.doesNotMatch(text, /[\0\r<]|[\x80-\xff]/, 'a character the parser would change, or one the reader does not take');
        assert.deepEqual([...fromText(text, bytes.length)], bytes);
    });
}

test('a damaged packed text is not taken', () => {
    const text = toText(new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8]));
    assert.equal(fromText(text.slice(0, -2), 8), null, 'too short');
    assert.equal(fromText(`${text}\u00e9`, 8), null, 'a character it cannot have written');
    assert.equal(fromText(`<${text.slice(1)}`, 8), null, 'a character it writes only with the group after it');
});

// The page's modules with index.html's `from` replaced by `to`.
function pageWithTemplate(from, to) {
    const page = join(work, 'page-template');
    cpSync(join(source, 'web/page'), page, { recursive: true });
    const file = join(page, 'index.html');
    const text = readFileSync(file, 'utf8');
    assert.ok(text.includes(from), `index.html no longer holds ${from}`);
    writeFileSync(file, text.replace(from, to));
    return page;
}

// Packed markup that the page's start could not make as it stands.
const packedMarkupCases = [
    { name: 'an element the start cannot make', from: '<ul id="verdict-lesson"', to: '<svg></svg><ul id="verdict-lesson"',
        said: /a packed element holds <svg>, which the page's start cannot make/ },
    { name: 'an entity the build does not write', from: '<p id="verdict-rule"></p>', to: '<p id="verdict-rule">&nbsp;</p>',
        said: /a packed element holds &nbsp;, which the build does not write/ },
    { name: 'an element closed out of turn', from: '<p id="verdict-rule"></p>', to: '<p id="verdict-rule"></span></p>',
        said: /a packed element closes <span> where <p> is open/ },
];

for (const { name, from, to, said } of packedMarkupCases) {
    test(`packed markup with ${name} stops the build and is named`, () => {
        const { status, stderr } = assemble({ page: pageWithTemplate(from, to) });
        assert.notEqual(status, 0);
        assert.match(stderr, said);
    });
}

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
    const { status, stderr, parts } = assemble();
    assert.equal(status, 0, stderr);
    const inlined = JSON.parse(parts.texts);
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
