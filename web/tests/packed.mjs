// The page as its build put it together, read without a browser: what the
// page's start unpacks after the first paint, read as the page reads it
// (web/page/payload.js), and the page as it then is, its packed markup back
// in its places. The build's test (assemble.test.mjs) reads the pages it
// makes; the Node tests of the page's logic read the built page's data (the
// rules' marks of the code) and the lines of code they mark.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { inflateRawSync } from 'node:zlib';
import { setting } from './native.mjs';

const { fromText, splitParts } = await import(pathToFileURL(join(setting('QUEUE_SOURCE'), 'web/page/payload.js')).href);

/**
 * What the page unpacks after its first paint, each part as text (the
 * WebAssembly as bytes), and the page as it then is.
 * @param {string} html  the page's index.html
 * @returns {{ parts: Record<string, any>, page: string }}
 */
export function unpacked(html) {
    const [, length, lengths, text] = /<script id="payload" type="application\/octet-stream" data-length="(\d+)" data-parts="([^"]*)">([^<]*)<\/script>/
        .exec(html) ?? [];
    assert.ok(text !== undefined, 'the page holds no packed part');
    const parts = splitParts(new Uint8Array(inflateRawSync(fromText(text, Number(length)))), JSON.parse(lengths.replace(/&quot;/g, '"')));
    assert.ok(parts !== null, 'the packed parts do not add up');
    const decoded = Object.fromEntries(Object.entries(parts).map(([name, bytes]) => [name, name === 'wasm' ? bytes : new TextDecoder().decode(bytes)]));
    const markup = JSON.parse(decoded.markup);
    let index = 0;
    return { parts: decoded, page: html.replace(/<template data-packed><\/template>/g, () => markupOf(markup[index++])) };
}

// The markup of a packed tree, [tag, {attribute: value}, ...children] or a text.
const voidElements = ['br', 'input'];
const escaped = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
function markupOf(tree) {
    if (typeof tree === 'string') return escaped(tree);
    const [tag, attributes, ...children] = tree;
    const given = Object.entries(attributes).map(([name, value]) => (value === '' ? ` ${name}` : ` ${name}="${escaped(value).replace(/"/g, '&quot;')}"`));
    return `<${tag}${given.join('')}>${voidElements.includes(tag) ? '' : `${children.map(markupOf).join('')}</${tag}>`}`;
}

/**
 * The markup inside each element of `className` within the element #id of
 * `page`, in order: the lines of put's or get's code (#put-source) or the
 * pieces of its account (#put-account), on which the page draws the marks.
 * @param {string} page
 * @param {string} id
 * @param {string} className
 */
export function piecesOf(page, id, className) {
    const inside = page.split(`id="${id}"`)[1]?.split(/<\/(?:li|pre)>/)[0] ?? '';
    return [...inside.matchAll(new RegExp(`<span class="${className}[" ][^>]*>((?:(?!<span class="${className}[" ]).)*)`, 'gs'))].map(([, text]) => text);
}
