// The step that puts the page together takes put and get from the header
// and their account from the README, and fails rather than show a page that
// has drifted from them: a rule whose line or words are no longer there
// stops the build and names what is missing, and so does a rule that
// rules.json and the engine do not both have, or a refusal of the engine
// that the catalogue of texts does not word as the engine answers it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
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

// Runs the step with the header, README and rules given (the real ones by
// default) and the engine that the build made.
function assemble({ header = join(source, 'queue/circular_queue.h'), readme = join(source, 'README.md'),
    rulesJson = join(source, 'web/rules.json'), textsJson = join(source, 'web/page/texts.en.json') } = {}) {
    const out = join(work, 'index.html');
    rmSync(out, { force: true });
    const run = spawnSync(process.execPath, assembleArguments({ header, readme, rules: rulesJson, texts: textsJson, out }),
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
    const { status, stderr } = assemble({ readme: altered('README.md', 'wrapping the same way', 'wrapping likewise') });
    assert.notEqual(status, 0);
    assert.match(stderr, /rule get-wraps-to-slot-zero: "wrapping the same way\." is not in the README's account of get/);
});

// rules.json with `change` made to it.
function rulesWith(change) {
    const copy = JSON.parse(rulesFile);
    change(copy);
    const file = join(work, 'rules.json');
    writeFileSync(file, JSON.stringify(copy));
    return file;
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

// texts.en.json with `change` made to its refusals.
function textsWith(change) {
    const copy = JSON.parse(textsFile);
    change(copy.refusals);
    const file = join(work, 'texts.en.json');
    writeFileSync(file, JSON.stringify(copy));
    return file;
}

test('the catalogue\'s words for every refusal reach the page', () => {
    const { status, stderr, page } = assemble();
    assert.equal(status, 0, stderr);
    const inlined = JSON.parse(/<script id="texts" type="application\/json">(.*)<\/script>/.exec(page)[1]);
    assert.deepEqual(inlined.refusals, JSON.parse(textsFile).refusals);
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
        const { status, stderr } = assemble({ textsJson: textsWith(change) });
        assert.notEqual(status, 0);
        assert.match(stderr, said);
    });
}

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
