// The page's start, the one script that runs as the page is read: once the
// page has been painted (its text and style are in the file as they are), it
// unpacks what the page carries packed (payload.js): the markup below the
// first screen goes back in its place (each <template data-packed> the build
// left), the rest of the style follows the first part, the catalogues and
// the rules' data (their motions, slips and marks) become the page's data
// elements (#texts, #rules), the engine is started on its WebAssembly, and the page's script (main.js and
// its modules, bundled) runs and waits for the engine (queueEngine).

import { fromText, splitParts } from './payload.js';

/**
 * Resolves once the page has been painted: when the browser reports its
 * first paint, or after the next frame, or soon in a tab not in view, which
 * paints nothing. The report comes whatever the timers do (a test's clock
 * may hold them).
 */
const painted = () => new Promise((resolve) => {
    if (PerformanceObserver.supportedEntryTypes?.includes('paint')) {
        new PerformanceObserver((entries, observer) => {
            observer.disconnect();
            resolve(null);
        }).observe({ type: 'paint', buffered: true });
    }
    requestAnimationFrame(() => setTimeout(resolve));
    setTimeout(resolve, 200);
});

/** Resolves in a task of its own, so that the work before it is not one long task (a message, which no timer holds). */
const nextTask = () => new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(null);
});

/**
 * A script element holding `text`, of `type` (a classic script, which runs
 * at once, unless given), added to the body.
 * @param {string} text
 * @param {{ id?: string, type?: string }} [attributes]
 */
function addScript(text, { id, type } = {}) {
    const script = document.createElement('script');
    if (id !== undefined) script.id = id;
    if (type !== undefined) script.type = type;
    script.textContent = text;
    document.body.append(script);
}

/**
 * The element (or text) a packed tree describes: [tag, {attribute: value},
 * ...children], a text a string (web/assemble.mjs).
 * @param {any} tree
 * @returns {Node}
 */
function made(tree) {
    if (typeof tree === 'string') return document.createTextNode(tree);
    const [tag, attributes, ...children] = tree;
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
    element.append(...children.map(made));
    return element;
}

/**
 * The bytes packed in `element`: its text, then inflated.
 * @param {HTMLElement} element
 */
async function unpack(element) {
    const packed = fromText(element.textContent ?? '', Number(element.dataset.length));
    if (packed === null) throw new Error('the page\'s packed part is damaged');
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    const parts = splitParts(new Uint8Array(await new Response(stream).arrayBuffer()), JSON.parse(element.dataset.parts ?? '[]'));
    if (parts === null) throw new Error('the page\'s packed parts do not add up');
    return parts;
}

async function start() {
    const element = document.getElementById('payload');
    if (element === null) throw new Error('the page has no packed part (#payload)');
    await painted();
    const parts = await unpack(element);
    const decoder = new TextDecoder();
    const markup = JSON.parse(decoder.decode(parts.markup));
    for (const [index, place] of [...document.querySelectorAll('template[data-packed]')].entries()) place.replaceWith(made(markup[index]));
    const style = document.createElement('style');
    style.textContent = decoder.decode(parts.style);
    document.head.append(style);
    addScript(decoder.decode(parts.texts), { id: 'texts', type: 'application/json' });
    addScript(decoder.decode(parts.rules), { id: 'rules', type: 'application/json' });
    addScript(decoder.decode(parts.engine));
    const page = /** @type {any} */ (window);
    // The WebAssembly compiles while the page's script is read.
    page.queueEngine = page.createQueueEngine({ wasmBinary: parts.wasm });
    await nextTask();
    addScript(decoder.decode(parts.script));
}

start();
