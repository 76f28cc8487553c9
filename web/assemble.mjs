// Puts the page together into one self-contained index.html: the template
// with the style, the engine (WebAssembly inside its JavaScript) and the
// page's script inlined, plus two texts taken from the project at build
// time so that the page cannot drift from them: the definitions of put and
// get from queue/circular_queue.h and the README's account of them. rules.json
// says which lines and words belong to each rule of the ring (the lines that
// run, and the tests that come out false) and what the lines that test or
// set first, last and count show beside them; a fragment that is not found
// fails the build, and so does a rule that rules.json and the engine (run
// here in Node.js) do not both have.
// Every text the page shows or says comes from the catalogue (texts.en.json,
// or the file of another language): the template's placeholders are filled
// from it here, and the page's modules read it inlined. The build fails
// when the page names a text the catalogue lacks, when the catalogue holds a
// text nobody uses, or when a text names a value that is not given; its
// refusals must word exactly those the engine answers with, each from every
// source it comes from, naming only the values it carries, and its rules
// exactly the rules of rules.json.
//
// The page's script is its ES modules (DIR/*.js, from main.js), bundled by
// esbuild into one script inlined in the page.
//
//   node assemble.mjs --page DIR --engine FILE --header FILE --readme FILE
//                     --rules FILE --texts FILE --version TEXT --out FILE
//                     --esbuild FILE (esbuild's JavaScript API, lib/main.js)
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({
    options: Object.fromEntries(
        ['page', 'engine', 'header', 'readme', 'rules', 'texts', 'version', 'out', 'esbuild'].map((name) => [name, { type: 'string' }])),
});

function fail(message) {
    console.error(`assemble.mjs: ${message}`);
    process.exit(1);
}

const read = (file) => readFileSync(file, 'utf8');

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const escapeAttribute = (text) => escapeHtml(text).replace(/"/g, '&quot;');

// Whitespace runs count as one blank, so that re-indenting does not matter.
const squeeze = (text) => text.replace(/\s+/g, ' ').trim();

// The lines of `inline bool CircularQueue::NAME(` up to its closing brace.
function definitionOf(header, name) {
    const lines = header.split('\n');
    const start = lines.findIndex((line) => line.startsWith(`inline bool CircularQueue::${name}(`));
    const end = lines.findIndex((line, index) => index > start && line === '}');
    if (start < 0 || end < 0) {
        fail(`no definition of CircularQueue::${name} in ${options.header}`);
    }
    // The notes for maintainers ("... (note)") are not the learner's.
    return lines.slice(start, end + 1).map((line) => line.replace(/\s*\/\/[^/]*\(note\)\s*$/, ''));
}

// The line of `lines` that `fragment` finds at or after line `from`, or the
// build fails naming the rule and the fragment.
function lineOf(lines, fragment, from, rule, name) {
    const found = lines.findIndex((line, index) => index >= from && squeeze(line).includes(squeeze(fragment)));
    if (found < 0) fail(`rule ${rule}: "${fragment}" is not in ${name}'s definition (${options.header})`);
    return found;
}

const isTest = (line) => /^\s*if \(/.test(line);

// What each line shows beside it (rules.json's `values`), found by its
// fragment in exactly one line; the fields the templates may name are the
// rows' own.
function valuesOf(lines, name, values) {
    const shown = lines.map(() => null);
    for (const entry of values[name] ?? []) {
        const where = `${options.rules}: the values of ${name}'s "${entry.line}"`;
        const found = lines.flatMap((line, index) => (squeeze(line).includes(squeeze(entry.line)) ? [index] : []));
        if (found.length !== 1) {
            fail(`${where}: it is in ${found.length} lines of ${name}'s definition (${options.header}), not in one`);
        }
        const [index] = found;
        if (('test' in entry) === ('gives' in entry) || ('shows' in entry && !('gives' in entry))) {
            fail(`${where}: give either a test, or what the line gives (and what it shows, if anything)`);
        }
        if ('test' in entry && !isTest(lines[index])) fail(`${where}: "${lines[index].trim()}" is not an if test`);
        if ('gives' in entry && !['first', 'last', 'count'].includes(entry.gives)) fail(`${where}: it gives ${entry.gives}, not first, last or count`);
        for (const [, field] of `${entry.test ?? ''}${entry.shows ?? ''}`.matchAll(/\{([^}]*)\}/g)) {
            if (!['first', 'last', 'count', 'capacity'].includes(field)) fail(`${where}: {${field}} is not {first}, {last}, {count} or {capacity}`);
        }
        shown[index] = entry;
    }
    return shown;
}

// For each rule, the lines of its function that run (`source`) and its tests
// that come out false (`false`), each found by its fragment at or after the
// line of the fragment before it in its list. A false test must be an if
// test, with values to show, and no line both runs and tests false.
function markSource(lines, name, rules, values) {
    const ran = lines.map(() => []);
    const tested = lines.map(() => []);
    for (const [rule, { function: owner, source, false: falseTests }] of Object.entries(rules)) {
        if (owner !== name) continue;
        if (!Array.isArray(source) || !Array.isArray(falseTests)) fail(`rule ${rule}: rules.json needs a source list and a false list`);
        let from = 0;
        for (const fragment of source) {
            const found = lineOf(lines, fragment, from, rule, name);
            ran[found].push(rule);
            from = found + 1;
        }
        from = 0;
        for (const fragment of falseTests) {
            const found = lineOf(lines, fragment, from, rule, name);
            if (!isTest(lines[found])) fail(`rule ${rule}: "${fragment}" is not an if test in ${name}'s definition, so it cannot come out false`);
            if (ran[found].includes(rule)) fail(`rule ${rule}: "${lines[found].trim()}" is listed both as run and as a test that came out false`);
            tested[found].push(rule);
            from = found + 1;
        }
    }
    const shown = valuesOf(lines, name, values);
    for (const [index, rulesOfLine] of tested.entries()) {
        if (rulesOfLine.length > 0 && shown[index]?.test === undefined) {
            fail(`rule ${rulesOfLine[0]}: the test "${lines[index].trim()}" has no values in ${options.rules} to show why it came out false`);
        }
    }
    // A line: its mark (filled in by the page for the step in view), its
    // text, and the values it shows beside it.
    return lines.map((line, index) => {
        const entry = shown[index];
        const data = entry === null ? '' : Object.entries({ test: entry.test, shows: entry.shows, gives: entry.gives })
            .filter(([, value]) => value !== undefined)
            .map(([key, value]) => ` data-${key}="${escapeAttribute(value)}"`).join('');
        const note = entry === null ? '' : '<span class="code-values" hidden></span>';
        return `<span class="code-line" data-rules="${ran[index].join(' ')}" data-false="${tested[index].join(' ')}"${data}>`
            + `<span class="code-mark"></span><span class="code-text">${escapeHtml(line)}</span>${note}</span>`;
    }).join('\n');
}

// The README's bullets for put and get under "How the ring works", as one
// line of text each.
function accountOf(readme, name) {
    const section = readme.split('\n## How the ring works')[1];
    if (section === undefined) fail(`no "How the ring works" section in ${options.readme}`);
    const lines = section.split('\n');
    const start = lines.findIndex((line) => line.startsWith(`- \`${name}\``));
    if (start < 0) fail(`no bullet for ${name} in "How the ring works" (${options.readme})`);
    let end = start + 1;
    while (end < lines.length && lines[end].startsWith('  ')) ++end;
    return squeeze(lines.slice(start, end).join(' ').slice(2));
}

// Markdown's `code` as <code>, the rest escaped.
const inlineMarkdown = (text) => escapeHtml(text).replace(/`([^`]*)`/g, '<code>$1</code>');

// The bullet cut at every fragment's ends, each piece marked with the rules
// whose fragments cover it.
function markAccount(text, name, rules) {
    const spans = [];
    for (const [rule, { function: owner, readme }] of Object.entries(rules)) {
        if (owner !== name) continue;
        for (const fragment of readme) {
            const start = text.indexOf(fragment);
            if (start < 0) fail(`rule ${rule}: "${fragment}" is not in the README's account of ${name}`);
            spans.push({ rule, start, end: start + fragment.length });
        }
    }
    const cuts = [...new Set([0, text.length, ...spans.flatMap(({ start, end }) => [start, end])])].sort((a, b) => a - b);
    const pieces = [];
    for (let index = 0; index + 1 < cuts.length; ++index) {
        const [start, end] = [cuts[index], cuts[index + 1]];
        const covering = spans.filter((span) => span.start <= start && end <= span.end).map((span) => span.rule);
        pieces.push(`<span class="account-part" data-rules="${[...new Set(covering)].join(' ')}">${inlineMarkdown(text.slice(start, end))}</span>`);
    }
    return pieces.join('');
}

// Text inlined into a <script> element must not end it early.
function scriptText(text, file) {
    if (/<\/script/i.test(text) || /<!--/.test(text)) fail(`${file} holds text that would end its <script> element`);
    return text;
}

const { rules, values = {}, 'print-slips': printSlips = {} } = JSON.parse(read(options.rules));

// rules.json must speak of exactly the rules the engine has: a rule missing
// there, or one the engine no longer has, would leave the page without its
// explanation.
const createQueueEngine = createRequire(import.meta.url)(options.engine);
const engine = await createQueueEngine();
const engineRules = JSON.parse(engine.UTF8ToString(engine._queueRules()));
for (const rule of engineRules) {
    if (!(rule in rules)) fail(`${options.rules} has no entry for the engine's rule ${rule}`);
}
for (const rule of Object.keys(rules)) {
    if (!engineRules.includes(rule)) fail(`${options.rules} names ${rule}, which is not a rule of the engine`);
}

// The catalogue must word every refusal the engine has, and only those: a
// text for each source the refusal comes from (or one for all of them),
// naming no value the refusal does not carry, and the word refused when it
// carries one.
const texts = JSON.parse(read(options.texts));
const engineRefusals = JSON.parse(engine.UTF8ToString(engine._queueRefusals()));
// One grammar for the placeholders, the page's own (texts.js): a text
// holding braces round anything else would show them as they stand.
const { placeholder, anyBraces } = await import(pathToFileURL(join(options.page, 'texts.js')).href);
const placeholders = (text) => [...text.matchAll(anyBraces)].map((braces) => {
    const name = new RegExp(`^${placeholder.source}$`).exec(braces[0])?.[1];
    if (name === undefined) fail(`${options.texts}: the text "${text}" holds ${braces[0]}, which is not a placeholder: {name}, a name of lower-case letters`);
    return name;
});
for (const { kind, from, fields } of engineRefusals) {
    const entry = texts.refusals?.[kind];
    if (entry === undefined) fail(`${options.texts} has no words for the engine's refusal ${kind}`);
    // A text for all sources stands alone; a text for each names its source.
    const worded = typeof entry === 'string' ? [[null, entry]] : Object.entries(entry);
    for (const source of from) {
        if (typeof entry !== 'string' && !(source in entry)) fail(`${options.texts} has no words for ${kind} from ${source}`);
    }
    for (const [source, text] of worded) {
        const what = source === null ? kind : `${kind} from ${source}`;
        if (source !== null && !from.includes(source)) fail(`${options.texts} words ${what}, which it does not come from`);
        if (typeof text !== 'string') fail(`${options.texts}: the words for ${what} are not a text`);
        for (const name of placeholders(text)) {
            if (!fields.includes(name)) fail(`${options.texts}: ${what} names {${name}}, which it does not carry`);
        }
        if (fields.includes('word') && !placeholders(text).includes('word')) {
            fail(`${options.texts}: ${what} does not name {word}, the word refused`);
        }
    }
}
for (const kind of Object.keys(texts.refusals ?? {})) {
    if (!engineRefusals.some((refusal) => refusal.kind === kind)) {
        fail(`${options.texts} words ${kind}, which is not a refusal of the engine`);
    }
}

// The catalogue's rules are those of rules.json (which the engine's are).
for (const rule of Object.keys(rules)) {
    if (typeof texts.rules?.[rule] !== 'string') fail(`${options.texts} has no words for the rule ${rule}`);
}
for (const rule of Object.keys(texts.rules ?? {})) {
    if (!(rule in rules)) fail(`${options.texts} words the rule ${rule}, which ${options.rules} does not have`);
}

// The slips rules.json names for each rule's questions and for print's are
// worded in the catalogue's slips, and the catalogue words no other.
const slipsNamed = new Set([...Object.values(rules).flatMap(({ slips = {} }) => Object.values(slips)), ...Object.values(printSlips)]);
for (const slip of slipsNamed) {
    if (typeof texts.slips?.[slip] !== 'string') fail(`${options.texts} has no words for the slip ${slip}, which ${options.rules} names`);
}
for (const slip of Object.keys(texts.slips ?? {})) {
    if (!slipsNamed.has(slip)) fail(`${options.texts} words the slip ${slip}, which ${options.rules} does not name`);
}

// A text of the other sections is named by 'section.key': in the template
// as {{text:section.key}}, in the page's modules as the first argument
// of say('section.key', ...) or sayParts('section.key', ...), written out so
// that the build finds it. The sections named by a rule or a refusal are
// checked above instead.
const keyedBySubject = ['rules', 'refusals', 'slips'];

function textOf(key, where) {
    const [section, name, ...rest] = key.split('.');
    const text = rest.length === 0 && !keyedBySubject.includes(section) ? texts[section]?.[name] : undefined;
    if (typeof text !== 'string') fail(`${where} names the text ${key}, which ${options.texts} does not have`);
    return text;
}

// A template's placeholders must be among the values given.
function checkValues(key, given, where) {
    for (const name of placeholders(textOf(key, where))) {
        if (!given.includes(name)) fail(`${options.texts}: ${key} names {${name}}, which ${where} does not give`);
    }
}

// The names an object literal gives, read from its text after the `{`:
// `{ a, b: f(x, y) }` gives a and b. Null for what is not so simple to
// read (a spread), which is then left to the page's own check as it fills
// the text in.
function givenNames(text) {
    const parts = [];
    let depth = 0;
    let part = '';
    for (const character of text) {
        if (depth === 0 && (character === ',' || character === '}')) {
            parts.push(part.trim());
            if (character === '}') break;
            part = '';
            continue;
        }
        if ('([{'.includes(character)) depth += 1;
        if (')]}'.includes(character)) depth -= 1;
        part += character;
    }
    if (parts.some((each) => each.startsWith('...'))) return null;
    return parts.map((each) => /^[A-Za-z_$][\w$]*/.exec(each)?.[0]).filter(Boolean);
}

// The texts a script says, each with the values its call gives: none when
// the key closes the call, those of an object literal, or null (unchecked)
// for values passed some other way.
function textsSaid(script) {
    return [...script.matchAll(/\bsay(?:Parts)?\('([^']*)'(\s*\)|\s*,\s*\{)?/g)].map((call) => {
        const [whole, key, after] = call;
        if (after === undefined) return { key, given: null };
        return { key, given: after.trim() === ')' ? [] : givenNames(script.slice(call.index + whole.length)) };
    });
}

const template = read(join(options.page, 'index.html'));
const used = new Set();
for (const [, key] of template.matchAll(/\{\{text:([^}]*)\}\}/g)) {
    checkValues(key, ['version'], 'index.html');
    used.add(key);
}
const modules = readdirSync(options.page).filter((file) => file.endsWith('.js')).sort();
for (const file of modules) {
    for (const { key, given } of textsSaid(read(join(options.page, file)))) {
        if (given === null) textOf(key, file);
        else checkValues(key, given, file);
        used.add(key);
    }
}
for (const [section, entries] of Object.entries(texts)) {
    if (keyedBySubject.includes(section) || typeof entries !== 'object') continue;
    for (const name of Object.keys(entries)) {
        if (!used.has(`${section}.${name}`)) fail(`${options.texts} holds ${section}.${name}, which neither index.html nor the scripts use`);
    }
}

// A text of the template, escaped, its `code` as <code>.
const staticText = (key) => escapeAttribute(textOf(key, 'index.html').replace(/\{version\}/g, options.version))
    .replace(/`([^`]*)`/g, '<code>$1</code>');

const header = read(options.header);
const readme = read(options.readme);

const parts = {
    style: read(join(options.page, 'style.css')),
    version: escapeHtml(options.version),
    'put-source': markSource(definitionOf(header, 'put'), 'put', rules, values),
    'get-source': markSource(definitionOf(header, 'get'), 'get', rules, values),
    'put-account': markAccount(accountOf(readme, 'put'), 'put', rules),
    'get-account': markAccount(accountOf(readme, 'get'), 'get', rules),
    language: escapeAttribute(texts.language ?? ''),
    texts: scriptText(JSON.stringify({ ...texts, note: undefined }), options.texts),
    engine: scriptText(read(options.engine), options.engine),
    rules: scriptText(JSON.stringify({
        rules: Object.fromEntries(Object.entries(rules).map(([rule, { motion, slips }]) => [rule, { motion, slips }])),
        printSlips,
    }), options.rules),
    script: scriptText(await bundle(join(options.page, 'main.js')), 'the page\'s modules'),
};

// The modules as one script: esbuild follows the imports from main.js and
// wraps them in a function, as the page runs them from file:// too, where a
// module cannot import another.
async function bundle(entry) {
    const esbuild = createRequire(import.meta.url)(options.esbuild);
    const built = await esbuild.build({
        entryPoints: [entry], bundle: true, format: 'iife', target: 'es2022', write: false, charset: 'utf8',
        legalComments: 'none', logLevel: 'silent',
    }).catch((error) => fail(`the page's modules do not build: ${error.message}`));
    return built.outputFiles[0].text;
}

const page = template.replace(/\{\{(text:)?([a-z0-9.-]+)\}\}/g, (whole, text, name) => {
    if (text) return staticText(name);
    if (!(name in parts)) fail(`the template names an unknown part {{${name}}}`);
    return parts[name];
});
mkdirSync(dirname(options.out), { recursive: true });
writeFileSync(options.out, page);
