// Puts the page together into one self-contained index.html: the template
// with the style, the engine (WebAssembly inside its JavaScript) and the
// page's script inlined, plus two texts taken from the project at build
// time so that the page cannot drift from them: the definitions of put and
// get from queue/circular_queue.h and the README's account of them, in each
// language the page is written in (README.md, README.cs.md). rules.json
// says which lines and words belong to each rule of the ring (the lines that
// run, and the tests that come out false) and what the lines that test or
// set first, last and count show beside them, which the page is given as
// data (the marks of each line and each piece of the account); a fragment
// that is not found fails the build, and so does a rule that rules.json and
// the engine (run here in Node.js) do not both have.
// Every text the page shows or says comes from its catalogues, one a
// language (texts.en.json, texts.cs.json), all inlined: the template's
// placeholders are filled from the first, English, which the page speaks
// when nothing chooses another, and marked so that the page fills them
// again in another language. For each catalogue the build fails when the
// page names a text it lacks, when it holds a text nobody uses, or when a
// text names a value that is not given; its refusals must word exactly
// those the engine answers with, each from every source it comes from,
// naming only the values it carries, and its rules exactly the rules of
// rules.json; and each catalogue must hold the texts the first holds, no
// more and no fewer (a text said for a number in the plural forms of its own
// language). The languages are exactly those a link may name (the engine's
// queueLanguages), and the practice form's questions those a link's
// prediction answers (queueQuestions).
//
// The page's script is its ES modules (DIR/*.js, from main.js), bundled and
// minified by esbuild into one script, whose source map (page.js.map) is
// written beside the page, with the modules it names and the style as they
// are in the source tree (source/), which the map points to. The page is
// painted from its markup and style alone (the style minified): its script,
// the engine with its WebAssembly, the catalogues and the rules' data are
// packed into one deflate stream kept in the page as text (page/payload.js),
// which the page's start (page/start.js, minified, the only script that runs
// as the page is read) unpacks after the first paint.
//
//   node assemble.mjs --page DIR --engine FILE --header FILE
//                     --readme LANGUAGE=FILE ... --rules FILE --texts FILE ...
//                     --version TEXT --out FILE
//                     --esbuild FILE (esbuild's JavaScript API, lib/main.js)
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename, dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({
    options: {
        page: { type: 'string' }, engine: { type: 'string' }, header: { type: 'string' }, readme: { type: 'string', multiple: true },
        rules: { type: 'string' }, texts: { type: 'string', multiple: true }, version: { type: 'string' }, out: { type: 'string' },
        esbuild: { type: 'string' }, zopfli: { type: 'string', default: 'zopfli' },
    },
});

function fail(message) {
    console.error(`assemble.mjs: ${message}`);
    process.exit(1);
}

const read = (file) => readFileSync(file, 'utf8');

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const escapeAttribute = (text) => escapeHtml(text).replace(/"/g, '&quot;');

// Whitespace runs count as one blank, so that re-indenting does not matter.
// Runs of white space as one blank; a no-break space stays what it is.
const squeeze = (text) => text.replace(/[^\S\u00a0]+/g, ' ').trim();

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
    // text, and a place for the values it shows beside it; a line that some
    // rule runs is set in bold (runs). What marks it is data, given to the
    // page beside the markup: the rules it runs for, those whose test it is
    // and comes out false, and what it tests, shows or sets, with its indent.
    const html = lines.map((line, index) => {
        const note = shown[index] === null ? '' : '<span class="code-values" hidden></span>';
        return `<span class="code-line${ran[index].length > 0 ? ' runs' : ''}">`
            + `<span class="code-mark"></span><span class="code-text">${escapeHtml(line)}</span>${note}</span>`;
    }).join('\n');
    const marks = lines.map((line, index) => {
        const entry = shown[index];
        const values = entry === null ? {} : { test: entry.test, shows: entry.shows, gives: entry.gives, indent: /^\s*/.exec(line)[0] };
        return { rules: ran[index], false: tested[index], ...values };
    });
    return { html, marks };
}

// A README's bullets for put and get under its section `heading` ("How the
// ring works"), as one line of text each.
function accountOf(readme, file, heading, name) {
    const section = readme.split(`\n## ${heading}\n`)[1]?.split('\n## ')[0];
    if (section === undefined) fail(`no "${heading}" section in ${file}`);
    const lines = section.split('\n');
    const start = lines.findIndex((line) => line.startsWith(`- \`${name}\``));
    if (start < 0) fail(`no bullet for ${name} in "${heading}" (${file})`);
    let end = start + 1;
    while (end < lines.length && lines[end].startsWith('  ')) ++end;
    return squeeze(lines.slice(start, end).join(' ').slice(2));
}

// Markdown's `code` as <code>, the rest escaped.
const inlineMarkdown = (text) => escapeHtml(text).replace(/`([^`]*)`/g, '<code>$1</code>');

// The bullet in `language` cut at every fragment's ends, each piece an
// element, and beside them the rules whose fragments cover each.
function markAccount(text, name, rules, language, file) {
    const spans = [];
    for (const [rule, { function: owner, readme }] of Object.entries(rules)) {
        if (owner !== name) continue;
        const fragments = readme?.[language];
        if (!Array.isArray(fragments)) fail(`rule ${rule}: ${options.rules} has no list of the README's words in ${language} (readme.${language})`);
        for (const fragment of fragments) {
            // rules.json's fragments are plain; the README sets no-break spaces.
            const start = text.replace(/\u00a0/g, ' ').indexOf(fragment);
            if (start < 0) fail(`rule ${rule}: "${fragment}" is not in the README's account of ${name} (${file}, ${language})`);
            spans.push({ rule, start, end: start + fragment.length });
        }
    }
    const cuts = [...new Set([0, text.length, ...spans.flatMap(({ start, end }) => [start, end])])].sort((a, b) => a - b);
    const pieces = [];
    for (let index = 0; index + 1 < cuts.length; ++index) {
        const [start, end] = [cuts[index], cuts[index + 1]];
        const covering = spans.filter((span) => span.start <= start && end <= span.end).map((span) => span.rule);
        pieces.push({ html: `<span class="account-part">${inlineMarkdown(text.slice(start, end))}</span>`, rules: [...new Set(covering)] });
    }
    return { html: pieces.map((piece) => piece.html).join(''), marks: pieces.map((piece) => piece.rules) };
}

// Text inlined into a <script> element must not end it early.
function scriptText(text, file) {
    if (/<\/script/i.test(text) || /<!--/.test(text)) fail(`${file} holds text that would end its <script> element`);
    return text;
}

const { rules, values = {}, 'print-slips': printSlips = {}, 'readme-sections': readmeSections = {} } = JSON.parse(read(options.rules));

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

// One grammar for the placeholders and one for the plural forms, the page's
// own (texts.js): a text holding braces round anything else would show them
// as they stand.
const { placeholder, anyBraces, pluralForms } = await import(pathToFileURL(join(options.page, 'texts.js')).href);
// The packing of what the page unpacks after its first paint, the page's own.
const { toText, joinParts } = await import(pathToFileURL(join(options.page, 'payload.js')).href);

// The catalogues, the first the one every other is compared with; each names
// its language, and the page is written in exactly the languages a link may
// name.
if (!options.texts?.length) fail('no catalogue of texts given (--texts FILE)');
const catalogues = options.texts.map((file) => ({ file, texts: JSON.parse(read(file)) }));
const engineLanguages = JSON.parse(engine.UTF8ToString(engine._queueLanguages()));
for (const { file, texts } of catalogues) {
    if (!engineLanguages.includes(texts.language)) {
        fail(`${file} is in the language "${texts.language}", which is not one a link may name (${engineLanguages.join(', ')})`);
    }
}
for (const language of engineLanguages) {
    const given = catalogues.filter(({ texts }) => texts.language === language);
    if (given.length !== 1) fail(`the page needs one catalogue of texts in ${language}, and ${given.length} are given`);
}

// The form asks of each kind of operation exactly the questions, in the
// order, that a link's prediction answers (the engine's queueQuestions),
// so that a prediction written into the address reads back as it was made.
const { askedOf } = await import(pathToFileURL(join(options.page, 'practice.js')).href);
const engineQuestions = JSON.parse(engine.UTF8ToString(engine._queueQuestions()));
for (const kind of new Set([...Object.keys(engineQuestions), ...Object.keys(askedOf)])) {
    if (JSON.stringify(askedOf[kind]) !== JSON.stringify(engineQuestions[kind])) {
        fail(`practice.js asks ${JSON.stringify(askedOf[kind])} of ${kind}, and a link's prediction answers ${JSON.stringify(engineQuestions[kind])}`);
    }
}

// A catalogue's words for the engine's refusals, its rules and its slips:
// every refusal the engine has, and only those, a text for each source the
// refusal comes from (or one for all of them), naming no value the refusal
// does not carry, and the word refused when it carries one; the rules of
// rules.json, and the slips it names.
const engineRefusals = JSON.parse(engine.UTF8ToString(engine._queueRefusals()));
function checkSubjects(file, texts) {
    const placeholders = (text) => [...text.matchAll(anyBraces)].map((braces) => {
        const name = new RegExp(`^${placeholder.source}$`).exec(braces[0])?.[1];
        if (name === undefined) fail(`${file}: the text "${text}" holds ${braces[0]}, which is not a placeholder: {name}, a name of lower-case letters`);
        return name;
    });
    for (const { kind, from, fields } of engineRefusals) {
        const entry = texts.refusals?.[kind];
        if (entry === undefined) fail(`${file} has no words for the engine's refusal ${kind}`);
        // A text for all sources stands alone; a text for each names its source.
        const worded = typeof entry === 'string' ? [[null, entry]] : Object.entries(entry);
        for (const source of from) {
            if (typeof entry !== 'string' && !(source in entry)) fail(`${file} has no words for ${kind} from ${source}`);
        }
        for (const [source, text] of worded) {
            const what = source === null ? kind : `${kind} from ${source}`;
            if (source !== null && !from.includes(source)) fail(`${file} words ${what}, which it does not come from`);
            if (typeof text !== 'string') fail(`${file}: the words for ${what} are not a text`);
            for (const name of placeholders(text)) {
                if (!fields.includes(name)) fail(`${file}: ${what} names {${name}}, which it does not carry`);
            }
            if (fields.includes('word') && !placeholders(text).includes('word')) {
                fail(`${file}: ${what} does not name {word}, the word refused`);
            }
        }
    }
    for (const kind of Object.keys(texts.refusals ?? {})) {
        if (!engineRefusals.some((refusal) => refusal.kind === kind)) {
            fail(`${file} words ${kind}, which is not a refusal of the engine`);
        }
    }

    // The catalogue's rules are those of rules.json (which the engine's are).
    for (const rule of Object.keys(rules)) {
        if (typeof texts.rules?.[rule] !== 'string') fail(`${file} has no words for the rule ${rule}`);
    }
    for (const rule of Object.keys(texts.rules ?? {})) {
        if (!(rule in rules)) fail(`${file} words the rule ${rule}, which ${options.rules} does not have`);
    }

    // The slips rules.json names for each rule's questions and for print's are
    // worded in the catalogue's slips, and the catalogue words no other.
    const slipsNamed = new Set([...Object.values(rules).flatMap(({ slips = {} }) => Object.values(slips)), ...Object.values(printSlips)]);
    for (const slip of slipsNamed) {
        if (typeof texts.slips?.[slip] !== 'string') fail(`${file} has no words for the slip ${slip}, which ${options.rules} names`);
    }
    for (const slip of Object.keys(texts.slips ?? {})) {
        if (!slipsNamed.has(slip)) fail(`${file} words the slip ${slip}, which ${options.rules} does not name`);
    }
    return placeholders;
}

// A text of the other sections is named by 'section.key': in the template
// as {{text:section.key}}, in the page's modules as the first argument
// of say('section.key', ...), sayParts('section.key', ...) or
// sayCount('section.key', count, ...), written out so that the build finds
// it. The sections named by a rule or a refusal are checked above instead.
const keyedBySubject = ['rules', 'refusals', 'slips'];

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
// for values passed some other way; and whether it is said for a number.
function textsSaid(script) {
    return [...script.matchAll(/\bsay(Parts|Count)?\('([^']*)'(\s*\)|\s*,\s*\{|\s*,[^,()]*,\s*\{)?/g)].map((call) => {
        const [whole, kind, key, after] = call;
        const counted = kind === 'Count';
        if (after === undefined) return { key, given: null, counted };
        return { key, given: after.trim() === ')' ? [] : givenNames(script.slice(call.index + whole.length)), counted };
    });
}

// What names the catalogues' texts: the template, with the values it gives,
// and each module, with the calls it makes.
const template = read(join(options.page, 'index.html'));
const named = [...template.matchAll(/\{\{text:([^}]*)\}\}/g)]
    .map(([, key]) => ({ key, given: ['version'], counted: false, where: 'index.html' }));
const modules = readdirSync(options.page).filter((file) => file.endsWith('.js')).sort();
for (const file of modules) {
    for (const said of textsSaid(read(join(options.page, file)))) named.push({ ...said, where: file });
}
const countedKeys = new Set(named.filter(({ counted }) => counted).map(({ key }) => key));
for (const { key, counted, where } of named) {
    if (countedKeys.has(key) && !counted) fail(`${where} says ${key} without a number, which another call says for one (sayCount)`);
}

// A key of a catalogue as every catalogue has it: a plural form of a text
// said for a number as that text.
function commonKey(key) {
    const [, base] = /^(.*)-(zero|one|two|few|many)$/.exec(key) ?? [];
    return base !== undefined && countedKeys.has(base) ? base : key;
}
const keysOf = (texts) => new Set(Object.entries(texts)
    .filter(([section, entries]) => !keyedBySubject.includes(section) && typeof entries === 'object')
    .flatMap(([section, entries]) => Object.keys(entries).map((name) => commonKey(`${section}.${name}`))));

// Each catalogue on its own: its words for the engine's subjects, every text
// named there (a text said for a number as one text or in each plural form
// of its language, and no other), its values given, and every text used.
function checkCatalogue({ file, texts }) {
    const placeholders = checkSubjects(file, texts);
    const forms = pluralForms(texts.language);
    const lookUp = (key, where) => {
        const [section, name, ...rest] = key.split('.');
        const text = rest.length === 0 && !keyedBySubject.includes(section) ? texts[section]?.[name] : undefined;
        if (typeof text !== 'string') fail(`${where} names the text ${key}, which ${file} does not have`);
        return text;
    };
    const used = new Set();
    for (const { key, given, counted, where } of named) {
        const [section, name] = key.split('.');
        let keys = [key];
        if (counted && typeof texts[section]?.[name] !== 'string') {
            keys = forms.map((form) => `${key}-${form}`);
            const missing = keys.filter((each) => typeof texts[section]?.[each.split('.')[1]] !== 'string');
            if (missing.length > 0) {
                fail(`${where} says ${key} for a number: ${file} needs it as one text or in each plural form of ${texts.language} (${keys.join(', ')}), and lacks ${missing.join(', ')}`);
            }
        }
        for (const each of keys) {
            const text = lookUp(each, where);
            for (const value of placeholders(text)) {
                if (given !== null && !given.includes(value)) fail(`${file}: ${each} names {${value}}, which ${where} does not give`);
            }
            used.add(each);
        }
    }
    for (const [section, entries] of Object.entries(texts)) {
        if (keyedBySubject.includes(section) || typeof entries !== 'object') continue;
        for (const name of Object.keys(entries)) {
            if (!used.has(`${section}.${name}`)) fail(`${file} holds ${section}.${name}, which neither index.html nor the scripts use`);
        }
    }
}

// The first catalogue against the page, then every other: it holds the
// texts the first holds, no more and no fewer, and stands the same checks.
const [reference] = catalogues;
checkCatalogue(reference);
const referenceKeys = keysOf(reference.texts);
for (const { file, texts } of catalogues.slice(1)) {
    const keys = keysOf(texts);
    for (const key of referenceKeys) if (!keys.has(key)) fail(`${file} lacks ${key}, which ${reference.file} has`);
    for (const key of keys) if (!referenceKeys.has(key)) fail(`${file} holds ${key}, which ${reference.file} does not have`);
    checkCatalogue({ file, texts });
}

// A text of the template in the first catalogue, escaped, its `code` as
// <code> (in an attribute, as it stands).
const templateText = (key) => reference.texts[key.split('.')[0]][key.split('.')[1]].replace(/\{version\}/g, options.version);
const staticText = (key) => escapeAttribute(templateText(key)).replace(/`([^`]*)`/g, '<code>$1</code>');
const attributeText = (key) => escapeAttribute(templateText(key).replace(/`/g, ''));

// The template's texts, marked with their keys for the page to fill in
// another language: an attribute's as data-text-NAME, the whole of an
// element's content as its data-text, any other in a span of its own.
const marked = template
    .replace(/(\s)([a-z-]+)="\{\{text:([^}]*)\}\}"/g, (whole, blank, name, key) => `${blank}${name}="${attributeText(key)}" data-text-${name}="${key}"`)
    .replace(/<([a-z0-9]+)([^<>]*)>\{\{text:([^}]*)\}\}<\/\1>/g, (whole, name, attributes, key) => `<${name}${attributes} data-text="${key}">${staticText(key)}</${name}>`)
    .replace(/\{\{text:([^}]*)\}\}/g, (whole, key) => `<span data-text="${key}">${staticText(key)}</span>`);

// The README's account of put and get in each language, each in an element
// of its language; all but the first catalogue's hidden until the page
// speaks it. Its marks are its pieces' in every language, one after another.
const header = read(options.header);
const readmes = new Map((options.readme ?? []).map((given) => {
    const [, language, file] = /^([a-z]+)=(.+)$/.exec(given) ?? [];
    if (language === undefined) fail(`--readme ${given}: give it as LANGUAGE=FILE`);
    return [language, file];
}));
function accounts(name) {
    const marked = catalogues.map(({ texts: { language } }, index) => {
        const file = readmes.get(language);
        if (file === undefined) fail(`no README in ${language} given (--readme ${language}=FILE), whose account the page shows in ${language}`);
        const heading = readmeSections[language];
        if (typeof heading !== 'string') fail(`${options.rules} has no readme-sections.${language}: the heading of the account in ${file}`);
        const { html, marks } = markAccount(accountOf(read(file), file, heading, name), name, rules, language, file);
        return { html: `<span class="account-text" lang="${language}" data-language="${language}"${index === 0 ? '' : ' hidden'}>${html}</span>`, marks };
    });
    return { html: marked.map((account) => account.html).join(''), marks: marked.flatMap((account) => account.marks) };
}

const esbuild = createRequire(import.meta.url)(options.esbuild);
const outFolder = dirname(options.out);
const encoder = new TextEncoder();

// The engine as the page runs it: emscripten's script with its WebAssembly
// inside as base64, which is taken out and packed as bytes (the page hands
// them to the engine as it starts it: wasmBinary), and the rest minified.
async function engineParts(file) {
    const text = read(file);
    const inside = [...text.matchAll(/"data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)"/g)];
    if (inside.length !== 1) fail(`${file} holds ${inside.length} WebAssembly modules as base64, not one (link it with -sSINGLE_FILE=1)`);
    const [[whole, base64]] = inside;
    const wasm = Buffer.from(base64, 'base64');
    if (wasm.subarray(0, 4).toString('latin1') !== '\0asm') fail(`${file}: what it holds as base64 is not WebAssembly`);
    const script = text.replace(whole, '"data:application/octet-stream;base64,"');
    const { code } = await esbuild.transform(script, { minify: true, target: 'es2020', charset: 'utf8', legalComments: 'none', logLevel: 'silent' })
        .catch((error) => fail(`${file} does not minify: ${error.message}`));
    return { engine: code, wasm };
}

// The modules as one script: esbuild follows the imports from main.js and
// wraps them in a function, as the page runs them from file:// too, where a
// module cannot import another. Minified, with its source map, whose
// sources are the modules as copied beside it (source/NAME).
async function bundle(entry, { map = false } = {}) {
    const built = await esbuild.build({
        entryPoints: [entry], bundle: true, format: 'iife', target: 'es2022', write: false, charset: 'utf8',
        legalComments: 'none', logLevel: 'silent', minify: true,
        ...(map ? { sourcemap: 'external', sourcesContent: false, outfile: join(outFolder, 'page.js') } : {}),
    }).catch((error) => fail(`the page's modules do not build: ${error.message}`));
    const script = built.outputFiles.find((output) => !output.path.endsWith('.map'));
    if (!map) return { code: script.text };
    const sourceMap = JSON.parse(built.outputFiles.find((output) => output.path.endsWith('.js.map')).text);
    sourceMap.sources = sourceMap.sources.map((source) => {
        const path = resolve(outFolder, source);
        if (dirname(path) !== resolve(options.page)) fail(`the page's script holds ${path}, which is not one of its modules (${options.page})`);
        return `source/${basename(path)}`;
    });
    return { code: `${script.text}//# sourceURL=page.js\n//# sourceMappingURL=page.js.map\n`, map: JSON.stringify(sourceMap) };
}

// The style in two parts, each minified: the rules the first paint needs,
// and from the comment that starts `/* @packed` on, those for states only
// the page's script sets (the projector view), packed with it.
const minifiedStyle = async (text) => (await esbuild.transform(text, { loader: 'css', minify: true, charset: 'utf8', logLevel: 'silent' })
    .catch((error) => fail(`style.css does not minify: ${error.message}`))).code;
const styleParts = read(join(options.page, 'style.css')).split('/* @packed');
if (styleParts.length > 2) fail('style.css marks its packed rules (/* @packed) more than once');
const style = await minifiedStyle(styleParts[0]);
const styleLater = await minifiedStyle(styleParts[1] === undefined ? '' : `/* @packed${styleParts[1]}`);
const script = await bundle(join(options.page, 'main.js'), { map: true });
const { engine: engineScript, wasm } = await engineParts(options.engine);

// The template with its parts filled in, but for those named in `later`,
// which are left as they stand.
function fill(text, given, later = []) {
    return text.replace(/\{\{([a-z0-9.-]+)\}\}/g, (whole, name) => {
        if (later.includes(name)) return whole;
        if (!(name in given)) fail(`the template names an unknown part {{${name}}}`);
        return given[name];
    });
}

// The elements the template marks data-packed, each cut out of `html` (up
// to its closing tag, elements of its name inside it counted) and left as an
// empty <template data-packed> in its place, which the page's start replaces
// with it again: markup the first paint does not need, below the first screen.
function cutPacked(html) {
    const cut = [];
    let rest = html;
    const marked = /<([a-z][a-z0-9]*)([^<>]*?) data-packed([^<>]*)>/g;
    for (;;) {
        const opening = marked.exec(rest);
        if (opening === null) return { html: rest, cut };
        const [tag, name] = opening;
        const tags = new RegExp(`<(/?)${name}[\\s>]`, 'g');
        tags.lastIndex = opening.index + tag.length;
        let depth = 1;
        let found;
        while (depth > 0 && (found = tags.exec(rest)) !== null) depth += found[1] === '/' ? -1 : 1;
        if (depth > 0) fail(`index.html: the element <${name}> marked data-packed is not closed`);
        const end = rest.indexOf('>', found.index) + 1;
        cut.push(`<${name}${opening[2]}${opening[3]}>${rest.slice(opening.index + tag.length, end)}`);
        const place = '<template data-packed></template>';
        rest = `${rest.slice(0, opening.index)}${place}${rest.slice(end)}`;
        marked.lastIndex = opening.index + place.length;
    }
}

// put and get, each its code and its account, as markup and as the marks
// the page draws on them for the step in view.
const functions = Object.fromEntries(['put', 'get'].map((name) => [name, {
    source: markSource(definitionOf(header, name), name, rules, values), account: accounts(name),
}]));
const parts = {
    style,
    version: escapeHtml(options.version),
    'put-source': functions.put.source.html,
    'get-source': functions.get.source.html,
    'put-account': functions.put.account.html,
    'get-account': functions.get.account.html,
    language: escapeAttribute(reference.texts.language ?? ''),
    start: scriptText((await bundle(join(options.page, 'start.js'))).code, 'the page\'s start'),
};
const payloadNames = ['payload', 'payload-length', 'payload-parts'];
// The template's own comments are for its readers, not the page's.
// An element cut out as a tree the page builds without parsing markup (as it
// makes every element): [tag, {attribute: value}, ...children], a text a
// string. The cut is the template's own markup, as this step writes it:
// elements of HTML, attributes in double quotes, the entities escapeHtml and
// escapeAttribute write; anything else fails the build.
const voidElements = ['area', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta', 'source', 'wbr'];
const entities = { amp: '&', lt: '<', gt: '>', quot: '"' };
function unescapeHtml(text) {
    return text.replace(/&([a-z]*);?/g, (whole, name) => entities[name] ?? fail(`index.html: a packed element holds ${whole}, which the build does not write`));
}
function treeOf(html) {
    const root = ['', {}];
    const open = [root];
    for (const [whole, closing, tag, attributes, text] of html.matchAll(/<\/([a-z][a-z0-9]*)>|<([a-z][a-z0-9]*)((?:\s+[a-z][a-z0-9-]*(?:="[^"]*")?)*)\s*>|([^<]+)|</g)) {
        const parent = open.at(-1);
        if (text !== undefined) {
            parent.push(unescapeHtml(text));
        } else if (closing !== undefined) {
            if (open.length === 1 || parent[0] !== closing) fail(`index.html: a packed element closes <${closing}> where <${parent[0]}> is open`);
            open.pop();
        } else if (tag !== undefined) {
            if (tag === 'svg' || tag === 'math') fail(`index.html: a packed element holds <${tag}>, which the page's start cannot make`);
            const given = Object.fromEntries([...attributes.matchAll(/([a-z][a-z0-9-]*)(?:="([^"]*)")?/g)]
                .map(([, name, value]) => [name, unescapeHtml(value ?? '')]));
            const element = [tag, given];
            parent.push(element);
            if (!voidElements.includes(tag)) open.push(element);
        } else {
            fail(`index.html: a packed element holds ${whole}, which is not an element or a text`);
        }
    }
    if (open.length > 1 || root.length !== 3) fail('index.html: a packed element is not one element, closed');
    return root[2];
}

const { html: shown, cut: markup } = cutPacked(fill(marked, parts, payloadNames).replace(/<!--[\s\S]*?-->\n?/g, ''));

// What the page needs only once painted, in the order the page's start
// unpacks it (start.js).
const { whole: unpacked, lengths } = joinParts([
    ['markup', encoder.encode(JSON.stringify(markup.map(treeOf)))],
    ['style', encoder.encode(styleLater)],
    ['texts', encoder.encode(JSON.stringify({
        version: options.version,
        catalogues: catalogues.map(({ texts }) => ({ ...texts, note: undefined })),
    }))],
    ['rules', encoder.encode(JSON.stringify({
        rules: Object.fromEntries(Object.entries(rules).map(([rule, { motion, slips }]) => [rule, { motion, slips }])),
        printSlips,
        marks: Object.fromEntries(Object.entries(functions).map(([name, { source, account }]) => [name, { lines: source.marks, account: account.marks }])),
    }))],
    ['engine', encoder.encode(engineScript)],
    ['wasm', wasm],
    ['script', encoder.encode(script.code)],
]);
/**
 * `bytes` as one raw deflate stream, made by zopfli: a slower deflate that
 * writes about 6 % fewer bytes than zlib's best (4 KB of the page), which
 * a phone's first paint shows; what it writes is plain deflate, which the
 * browser's DecompressionStream reads.
 * @param {Uint8Array} bytes
 */
function deflated(bytes) {
    const input = join(outFolder, 'packed.bin');
    writeFileSync(input, bytes);
    const run = spawnSync(options.zopfli, ['--deflate', '-c', input], { maxBuffer: 1 << 26 });
    rmSync(input);
    if (run.error || run.status !== 0) fail(`zopfli (${options.zopfli}) could not pack the page: ${run.error?.message ?? run.stderr.toString()}`);
    return new Uint8Array(run.stdout);
}

mkdirSync(outFolder, { recursive: true });
const packed = deflated(unpacked);
const page = fill(shown, {
    payload: scriptText(toText(packed), 'the packed part'),
    'payload-length': String(packed.length),
    'payload-parts': escapeAttribute(JSON.stringify(lengths)),
});
writeFileSync(options.out, page);
writeFileSync(join(outFolder, 'page.js.map'), script.map);
// The readable sources: the modules and the style as they are.
const sourceFolder = join(outFolder, 'source');
rmSync(sourceFolder, { recursive: true, force: true });
mkdirSync(sourceFolder);
for (const file of [...modules, 'style.css']) copyFileSync(join(options.page, file), join(sourceFolder, file));
