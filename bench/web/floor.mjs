// SPDX-License-Identifier: MIT
// What the page's benchmarks share: the built page and the hand-written floor served
// by the same server as users serve the page, from one folder of links, the floor
// beside the page's own style. Each further build, to be weighed in the same run,
// stands in a folder of its own under the same address.
import {mkdtempSync, readdirSync, rmSync, symlinkSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve} from '../../tests/web/host.mjs';

const here = dirname(fileURLToPath(import.meta.url));

// Serves <folder> at the address's root with handwritten.html beside it, and each of
// <others> as variant-1/, variant-2/ and so on.
export async function serveWithFloor(folder, others = []) {
    const root = mkdtempSync(join(tmpdir(), 'setclass-bench-'));
    for (const name of readdirSync(folder))
        symlinkSync(resolve(folder, name), join(root, name));
    symlinkSync(join(here, 'handwritten.html'), join(root, 'handwritten.html'));
    others.forEach((other, i) => symlinkSync(resolve(other), join(root, `variant-${i + 1}`)));
    let server;
    try {
        server = await serve(root);
    } catch (error) {
        rmSync(root, {recursive: true, force: true});
        throw error;
    }
    return {
        address: server.address,
        stop: async () => {
            await server.stop();
            rmSync(root, {recursive: true, force: true});
        },
    };
}

// Run in each page before its own scripts: the mark after a forced layout.
export function markLaidOut() {
    const mark = performance.mark.bind(performance);
    performance.mark = function (name, ...rest) {
        const result = mark(name, ...rest);
        if (name === 'setclass-activated') {
            document.documentElement.getBoundingClientRect();
            mark('setclass-laid-out');
        }
        return result;
    };
}
